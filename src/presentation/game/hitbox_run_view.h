// The first playable view of a run: the road and its three lanes drawn flat, the road
// views of every encounter near the runner, the runner as its body box, a following camera,
// score and water as text. The hitbox outlines are a switch (H, or --hitboxes).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "domain/runner.h"
#include "platform/gfx/font.h"
#include "presentation/game/game_scene.h"
#include "presentation/road/road_view_pool.h"
#include "presentation/world/hero_rig.h"

namespace solvane {

// Steers a run by itself (the headless renders and the autopilot switch).
using Pilot = std::function<std::optional<Command>(const TovrinRunner&)>;

class HitboxRunView : public GameScene {
public:
    static constexpr double RESTART_SECONDS = 1.2;  // the autopilot's pause after a crash

    HitboxRunView(std::int64_t seed, const std::shared_ptr<Font>& font, Pilot pilot, bool show_hitboxes = false);

    void tick() override;
    void frame(double seconds) override;
    void key(Key key) override;
    double haze() const override { return runner_->haze_amount(); }

    const TovrinRunner& runner() const { return *runner_; }
    const TovrinRoadViewPool& road_views() const { return road_views_; }
    bool showing_hitboxes() const { return show_hitboxes_; }
    // Lays the views out for the runner's current state; `frame` does it every frame.
    void layout(double seconds);

private:
    void build_road();
    void restart();
    void follow(double dt);

    std::int64_t seed_;
    std::unique_ptr<TovrinRunner> runner_;
    Pilot pilot_;
    std::deque<Command> pending_;
    double crashed_for_ = 0.0;
    bool snap_camera_ = true;
    glm::vec3 camera_target_{0.0f};
    float flight_camera_y_ = 0.0f;

    Node* road_ = nullptr;
    std::vector<MeshInstance*> dashes_;
    Node* items_ = nullptr;
    TovrinRoadViewPool road_views_;
    bool show_hitboxes_;
    Node* runner_node_ = nullptr;
    MeshInstance* body_ = nullptr;
    MeshInstance* body_outline_ = nullptr;
    std::unique_ptr<TovrinHeroRig> hero_;
    Label score_label_, water_label_, notice_label_;
};

}  // namespace solvane
