#include "presentation/game/street_run_view.h"

#include <cmath>
#include <cstdio>

#include "domain/geometry.h"
#include "presentation/world/art.h"

namespace solvane {
namespace {

void style_label(Label& l, const std::shared_ptr<Font>& font, glm::vec3 at, float height, const Color& colour) {
    l.font = font;
    l.position = at;
    l.height = height;
    l.color = colour;
    l.outline_color = Color::hex(0x14202a);
    l.outline = 0.75f;
}

}  // namespace

StreetRunView::StreetRunView(std::int64_t seed, const std::shared_ptr<Font>& font, Pilot pilot, bool debug,
                             bool hitboxes)
    : seed_(seed), pilot_(std::move(pilot)), debug_(debug), hitboxes_(hitboxes), street_(scene),
      road_views_(street_.props, font) {
    style_label(score_label_, font, {24.0f, 18.0f, 0.0f}, 38.0f, TovrinArt::PAPER);
    style_label(water_label_, font, {24.0f, 62.0f, 0.0f}, 30.0f, TovrinArt::AQUA);
    screen_labels = {&score_label_, &water_label_};
    restart();
}

void StreetRunView::restart() {
    runner_ = std::make_unique<TovrinRunner>(seed_);
    pending_.clear();
    crashed_for_ = 0.0;
    road_views_.discard_objects();
    street_.course_shift = 26.0 * positive_mod(int(seed_ % 10), 10);
    street_.layout(runner_->distance);
    street_.follow(*runner_, 1.0, true, debug_);  // a whole second of smoothing snaps the camera
    ++runs_started;
}

void StreetRunView::key(Key key) {
    switch (key) {
        case Key::LEFT:
        case Key::A: pending_.push_back(Command::LEFT); break;
        case Key::RIGHT:
        case Key::D: pending_.push_back(Command::RIGHT); break;
        case Key::UP:
        case Key::W:
        case Key::SPACE: pending_.push_back(Command::JUMP); break;
        case Key::DOWN:
        case Key::S: pending_.push_back(Command::SLIDE); break;
        case Key::H: hitboxes_ = !hitboxes_; break;
        case Key::ENTER:
        case Key::R:
            if (runner_->crash != 0) {
                ++seed_;
                restart();
            }
            break;
        default: break;
    }
}

void StreetRunView::tick() {
    if (runner_->crash != 0) {
        crashed_for_ += 1.0 / 60.0;
        if (pilot_ && crashed_for_ >= RESTART_SECONDS) {
            ++seed_;
            restart();
        }
        return;
    }
    if (pilot_)
        if (const auto command = pilot_(*runner_)) runner_->command(*command);
    while (!pending_.empty()) {
        runner_->command(pending_.front());
        pending_.pop_front();
    }
    runner_->tick(1.0 / 60.0);
    for (const TovrinEvent& e : runner_->events) sound_events.emplace_back(event_type_name(e.type));
}

void StreetRunView::frame(double seconds) {
    const TovrinRunner& r = *runner_;
    const bool running = r.crash == 0;
    street_.layout(r.distance);
    // Outside the running state the camera stays where the run left it.
    if (running) street_.follow(r, seconds, false, debug_);
    street_.hero->pose(&r, r.time, seconds, running, false);
    street_.hero->veska_visual(running ? "running" : "", running ? r.time : 0.0, !running || r.haze_amount() > 0);
    road_views_.draw_track(r, hitboxes_, false);

    char text[96];
    std::snprintf(text, sizeof text, "%.0f", std::floor(r.score));
    score_label_.text = text;
    std::snprintf(text, sizeof text, "%d water · %.0f m", r.water, std::floor(r.distance));
    water_label_.text = text;
}

StreetShowcaseView::StreetShowcaseView(Stage stage, int hero_index) : stage_(stage), street_(scene) {
    street_.hero->reset_style(TovrinHeroes::ALL[positive_mod(hero_index, int(TovrinHeroes::ALL.size()))]);
    if (stage_ != Stage::HOME) street_.lineup(hero_index);
}

void StreetShowcaseView::frame(double seconds) {
    clock_ += seconds;
    const bool shop = stage_ == Stage::PODIUM;
    street_.showcase(clock_, std::min(7.0 * seconds, 1.0), shop, seconds, stage_ != Stage::HOME, stage_ == Stage::HOME);
    street_.hero->veska_visual("showcase", clock_, false);
}

}  // namespace solvane
