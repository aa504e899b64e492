#include "presentation/gallery/hitbox_run_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "domain/maths.h"
#include "presentation/world/assets.h"
#include "presentation/world/run_camera.h"

namespace solvane {
namespace {

constexpr float ROAD_WIDTH = 10.53f;
constexpr float ROAD_NEAR = 24.0f, ROAD_FAR = -190.0f;
constexpr float DASH_SPACING = 6.0f;
constexpr int DASHES_PER_LINE = 36;
const Color ROAD = Color::hex(0x6f7275);
const Color PAVEMENT = Color::hex(0xbdb8b0);
const Color EARTH = Color::hex(0xb59a83);
const Color LANE_LINE = Color::hex(0xe9e6dc);
const Color BODY = Color::hex(0x2f6f8f);

glm::vec3 centre_of(const Box& b) {
    return {float(b.lower.x + b.size.x / 2), float(b.lower.y + b.size.y / 2), float(b.lower.z + b.size.z / 2)};
}

glm::vec3 size_of(const Box& b) { return {float(b.size.x), float(b.size.y), float(b.size.z)}; }


void style_label(Label& l, const std::shared_ptr<Font>& font, glm::vec3 at, float height, const Color& colour) {
    l.font = font;
    l.position = at;
    l.height = height;
    l.color = colour;
    l.outline_color = Color::hex(0x14202a);
    l.outline = 0.75f;
}

}  // namespace

HitboxRunView::HitboxRunView(TovrinAssets& assets, std::int64_t seed, const std::shared_ptr<Font>& font, Pilot pilot,
                             bool show_hitboxes)
    : assets_(assets),
      run_(seed, std::move(pilot)),
      items_(scene.root.add<Node>()),
      road_views_(assets, items_, font),
      show_hitboxes_(show_hitboxes) {
    Environment& env = scene.environment;
    env.fog.enabled = true;
    env.fog.start = 58.0f;
    env.fog.end = 138.0f;
    env.sky.fog_amount = 0.15f;
    env.sun.direction = {-0.289f, -0.839f, -0.462f};
    scene.camera.fov_y_degrees = 60.0f;
    scene.camera.far_plane = 220.0f;

    items_->name = "items";
    build_road();
    runner_node_ = scene.root.add<Node>();
    body_ = assets_.art().box(runner_node_, glm::vec3(0.0f), glm::vec3(1.0f), BODY);
    body_->cast_shadow = true;
    body_outline_ = assets_.art().wire(runner_node_, TovrinArt::AQUA);
    body_outline_->visible = show_hitboxes_;
    body_->visible = false;  // the hero runs in the box now; its outline stays for the diagnostics
    hero_ = std::make_unique<TovrinHeroRig>(assets_, &scene.root);

    style_label(score_label_, font, {24.0f, 18.0f, 0.0f}, 38.0f, TovrinArt::PAPER);
    style_label(water_label_, font, {24.0f, 62.0f, 0.0f}, 30.0f, TovrinArt::AQUA);
    style_label(notice_label_, font, {24.0f, 104.0f, 0.0f}, 26.0f, TovrinArt::AMBER);
    screen_labels = {&score_label_, &water_label_, &notice_label_};
    reset_views();
}

void HitboxRunView::build_road() {
    road_ = scene.root.add<Node>();
    road_->name = "road";
    const float length = ROAD_NEAR - ROAD_FAR, middle = (ROAD_NEAR + ROAD_FAR) / 2;
    assets_.art().box(road_, {0.0f, -0.06f, middle}, {90.0f, 0.1f, length}, EARTH);
    assets_.art().box(road_, {0.0f, -0.005f, middle}, {ROAD_WIDTH, 0.01f, length}, ROAD);
    for (float s : {-1.0f, 1.0f}) {
        assets_.art().box(road_, {6.48f * s, 0.045f, middle}, {2.38f, 0.09f, length}, PAVEMENT);
        assets_.art().box(road_, {5.3f * s, 0.05f, middle}, {0.1f, 0.1f, length}, Color::hex(0xb4aa9c));
    }
    // Lane lines between the three lanes, dashed so the road's movement shows.
    for (float s : {-1.0f, 1.0f})
        for (int i = 0; i < DASHES_PER_LINE; ++i)
            dashes_.push_back(assets_.art().box(road_, {s * float(TovrinEncounter::WIDTH) / 2, 0.004f, 0.0f},
                                             {0.12f, 0.01f, 2.4f}, LANE_LINE, true));
}

void HitboxRunView::reset_views() {
    road_views_.discard_objects();
    if (hero_) hero_->reset_motion();
    layout(1.0);
}

void HitboxRunView::key(Key key) {
    if (key == Key::H) {
        show_hitboxes_ = !show_hitboxes_;
        body_outline_->visible = show_hitboxes_;
    } else if (run_.key(key)) {
        reset_views();
    }
}

void HitboxRunView::tick() {
    if (run_.tick() == PlayerRun::Tick::NEW_RUN) reset_views();
}

void HitboxRunView::layout(double seconds) {
    const TovrinRunner& r = run_.runner();
    const double travel = r.distance;
    for (std::size_t i = 0; i < dashes_.size(); ++i) {
        const double span = DASH_SPACING * DASHES_PER_LINE;
        const double k = double(i % DASHES_PER_LINE);
        const double z = std::fmod(travel + k * DASH_SPACING, span);
        dashes_[i]->position.z = float(z - span + ROAD_NEAR);
    }
    road_views_.draw_track(r, show_hitboxes_, false);

    const Box body = r.body();
    body_->position = body_outline_->position = centre_of(body);
    body_->scale = size_of(body) * 0.96f;
    body_outline_->scale = size_of(body);
    hero_->pose(&r, r.time, seconds, r.crash == 0, false);
    RunCamera::follow(scene.camera, camera_target_, flight_camera_y_, r, seconds, true);

    char text[96];
    std::snprintf(text, sizeof text, "%.0f", std::floor(r.score));
    score_label_.text = text;
    std::snprintf(text, sizeof text, "%d water · %.0f m", r.water, std::floor(r.distance));
    water_label_.text = text;
    if (r.crash != 0) notice_label_.text = run_.piloted() ? "Crash! Next run…" : "Crash! Enter runs again";
    else if (r.haze_amount() > 0) notice_label_.text = "Vision clouded";
    else notice_label_.text.clear();
}

void HitboxRunView::frame(double seconds) { layout(seconds); }

}  // namespace solvane
