// The first playable view of a run: the road and its three lanes drawn flat, the road
// views of every encounter near the runner, the runner as its body box, a following camera,
// score and water as text. The hitbox outlines are a switch (H, or --hitboxes).
#pragma once

#include <memory>
#include <vector>

#include "domain/runner.h"
#include "platform/gfx/font.h"
#include "presentation/gallery/gallery_scene.h"
#include "presentation/gallery/player_run.h"
#include "presentation/road/road_view_pool.h"
#include "presentation/world/hero_rig.h"

namespace solvane {

class TovrinAssets;

class HitboxRunView : public GalleryScene {
public:
    // The assets must outlive the view.
    HitboxRunView(TovrinAssets& assets, std::int64_t seed, const std::shared_ptr<Font>& font, Pilot pilot,
                  bool show_hitboxes = false);

    void tick() override;
    void frame(double seconds) override;
    void key(Key key) override;
    double haze() const override { return run_.runner().haze_amount(); }

    const TovrinRunner& runner() const { return run_.runner(); }
    const TovrinRoadViewPool& road_views() const { return road_views_; }
    bool showing_hitboxes() const { return show_hitboxes_; }
    // Lays the views out for the runner's current state; `frame` does it every frame.
    void layout(double seconds);

private:
    void build_road();
    void reset_views();

    TovrinAssets& assets_;
    PlayerRun run_;
    glm::vec3 camera_target_{0.0f};
    double flight_camera_y_ = 0.0;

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
