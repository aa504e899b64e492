/*
 * Shows a playable run on the street, and the same street as a portrait set. In StreetRunView,
 * tick advances the run and queues its event names, while frame only reads the runner to place the
 * street, camera, hero, road items and text. Each new run, the first included, passes through
 * reset_views. StreetShowcaseView has no run and is driven by its own clock.
 */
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

// The street is built on the inherited scene, and the road views hang on the street's props, so
// street_ must stay declared before road_views_.
StreetRunView::StreetRunView(std::int64_t seed, const std::shared_ptr<Font>& font, Pilot pilot, bool debug,
                             bool hitboxes)
    : run_(seed, std::move(pilot)), debug_(debug), hitboxes_(hitboxes), street_(scene),
      road_views_(street_.props, font) {
    style_label(score_label_, font, {24.0f, 18.0f, 0.0f}, 38.0f, TovrinArt::PAPER);
    style_label(water_label_, font, {24.0f, 62.0f, 0.0f}, 30.0f, TovrinArt::AQUA);
    screen_labels = {&score_label_, &water_label_};
    reset_views();
}

void StreetRunView::reset_views() {
    const TovrinRunner& r = run_.runner();
    road_views_.discard_objects();
    // Shifts the street by one of ten steps of 26, from 0 to 234: seed 7 gives 182. The remainder
    // is taken before the cast, so a large seed still fits an int.
    street_.course_shift = 26.0 * positive_mod(int(r.course.seed_value % 10), 10);
    street_.layout(r.distance);
    street_.follow(r, 1.0, true, debug_);  // a whole second of smoothing snaps the camera
    // GameAudio compares this count with the last one it saw, so a restart is noticed even when no
    // frame fell between two runs.
    ++runs_started;
}

void StreetRunView::key(Key key) {
    if (key == Key::H) {
        hitboxes_ = !hitboxes_;
    } else if (run_.key(key)) {
        reset_views();
    }
}

void StreetRunView::tick() {
    switch (run_.tick()) {
        case PlayerRun::Tick::NEW_RUN: reset_views(); break;
        case PlayerRun::Tick::RAN:
            // Appended, not replaced: when several ticks run before one frame, the events of all
            // of them wait until the sound takes them.
            for (const TovrinEvent& e : run_.runner().events) sound_events.emplace_back(event_type_name(e.type));
            break;
        case PlayerRun::Tick::WAITING_AFTER_CRASH: break;
    }
}

void StreetRunView::frame(double seconds) {
    const TovrinRunner& r = run_.runner();
    const bool running = r.crash == 0;
    street_.layout(r.distance);
    // Outside the running state the camera stays where the run left it.
    if (running) street_.follow(r, seconds, false, debug_);
    street_.hero->pose(&r, r.time, seconds, running, false);
    street_.hero->veska_visual(running ? "running" : "", running ? r.time : 0.0, !running || r.haze_amount() > 0);
    road_views_.draw_track(r, hitboxes_, false);

    char text[96];
    // Rounded down first because the format alone would round to nearest: 99.7 shows as 99, not
    // 100.
    std::snprintf(text, sizeof text, "%.0f", std::floor(r.score));
    score_label_.text = text;
    std::snprintf(text, sizeof text, "%d water · %.0f m", r.water, std::floor(r.distance));
    water_label_.text = text;
}

StreetShowcaseView::StreetShowcaseView(Stage stage, int hero_index) : stage_(stage), street_(scene) {
    // The index is wrapped to the length of the hero list, so one past the end starts again at the
    // first hero.
    street_.hero->reset_style(TovrinHeroes::ALL[positive_mod(hero_index, int(TovrinHeroes::ALL.size()))]);
    if (stage_ != Stage::HOME) street_.lineup(hero_index);
}

void StreetShowcaseView::frame(double seconds) {
    clock_ += seconds;
    const bool shop = stage_ == Stage::PODIUM;
    // The second argument grows with frame time and stops at 1: about 0.12 at 60 frames a second,
    // and 1 for any frame longer than a seventh of a second.
    street_.showcase(clock_, std::min(7.0 * seconds, 1.0), shop, seconds, stage_ != Stage::HOME, stage_ == Stage::HOME);
    street_.hero->veska_visual("showcase", clock_, false);
}

}  // namespace solvane
