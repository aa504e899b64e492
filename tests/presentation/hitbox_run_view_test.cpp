/*
 * Drives the run view without a window and compares what it shows with the state of the runner and
 * the track behind it. Each round calls tick, which moves the run, and then frame, which brings
 * the picture up to date, so outlines and camera are read after both. Keys go in through the same
 * call a player's would and take effect over the ticks that follow. The seed is the same in each
 * test, so the road does not vary between runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "presentation/gallery/hitbox_run_view.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

// Every outline shown must sit on its encounter's hitbox, in the hitbox colours, and only
// while that encounter can touch the runner. Returns how many were shown.
std::size_t check_outlines(TovrinAssets& assets, const HitboxRunView& view) {
    const TovrinRunner& r = view.runner();
    std::size_t shown = 0;
    for (const auto& [id, object] : view.road_views().visible_objects) {
        // The id is copied into the lambda by name because a structured binding cannot be captured
        // directly in C++17.
        const auto e = std::find_if(r.track.begin(), r.track.end(), [id = id](const TovrinEncounter& t) { return t.id == id; });
        if (e == r.track.end()) {
            ADD_FAILURE() << "a view for encounter " << id << ", which is not on the track";
            continue;
        }
        const bool active = e->phase(r.distance, r.speed) == TovrinEncounter::Phase::ACTIVE && !e->done;
        // The wire belongs to the object, so its own flag means nothing while the object is
        // hidden.
        const bool outlined = object->visible && object->wire->visible;
        // Visibility stands on both sides: a hidden object owes no outline, but one that shows and
        // can touch the runner must have it, and no other may.
        EXPECT_EQ(outlined, active && view.showing_hitboxes() && object->visible) << kind_name(e->kind) << " at " << e->at;
        if (!outlined) continue;
        ++shown;
        const Box b = e->hitbox(r.distance);
        // A hitbox is stored as its lower corner and size, while the wire is placed by its centre.
        // A box from -0.5 with a width of 1 is centred on 0. The wire's position is relative to
        // the object, hence the sum below.
        const glm::vec3 centre(b.lower.x + b.size.x / 2, b.lower.y + b.size.y / 2, b.lower.z + b.size.z / 2);
        EXPECT_LT(glm::length(object->position + object->wire->position - centre), 1e-4f) << kind_name(e->kind);
        EXPECT_LT(glm::length(object->wire->scale - glm::vec3(b.size.x, b.size.y, b.size.z)), 1e-4f);
        const bool safe = e->kind == TovrinEncounter::Kind::WATER || e->kind == TovrinEncounter::Kind::FOOD;
        EXPECT_EQ(object->wire->material, assets.art().material(safe ? TovrinArt::AQUA : TovrinArt::ALERT, true));
    }
    return shown;
}

TEST(HitboxRunView, TheHitboxSwitchOutlinesWhatCanTouchTheRunner) {
    TovrinAssets assets;
    HitboxRunView view(assets, 7, nullptr, nullptr, true);
    std::size_t outlined = 0;
    for (int i = 0; i < 300; ++i) {
        view.tick();
        view.frame(1.0 / 60.0);
        outlined += check_outlines(assets, view);
    }
    // Without this the checks in the loop could pass with nothing ever outlined.
    EXPECT_GT(outlined, 20u);
    EXPECT_GT(view.road_views().visible_objects.size(), 3u);
    // The objects stay on the road; just their outlines must go, in each of the next 300 frames.
    view.key(Key::H);  // off
    for (int i = 0; i < 300; ++i) {
        view.tick();
        view.frame(1.0 / 60.0);
        EXPECT_EQ(check_outlines(assets, view), 0u);
    }
}

TEST(HitboxRunView, KeysSteerTheRunner) {
    TovrinAssets assets;
    struct Case { Key key; int lane; bool airborne; };
    for (const Case& c : {Case{Key::LEFT, -1, false}, {Key::A, -1, false}, {Key::RIGHT, 1, false}, {Key::D, 1, false},
                          {Key::SPACE, 0, true}, {Key::W, 0, true}, {Key::UP, 0, true}}) {
        // A fresh view for each key, so lane changes do not add up. Ten ticks are few enough for a
        // jump to be still in the air.
        HitboxRunView view(assets, 7, nullptr, nullptr);
        view.key(c.key);
        for (int i = 0; i < 10; ++i) view.tick();
        EXPECT_EQ(view.runner().lane, c.lane) << int(c.key);
        EXPECT_EQ(view.runner().y > 0.0, c.airborne) << int(c.key);
    }
    HitboxRunView view(assets, 7, nullptr, nullptr);
    view.key(Key::S);
    view.tick();
    EXPECT_GT(view.runner().slide_time, 0.0);
}

TEST(HitboxRunView, TheCameraFollowsTheRunnersLane) {
    TovrinAssets assets;
    HitboxRunView view(assets, 7, nullptr, nullptr);
    view.key(Key::RIGHT);
    for (int i = 0; i < 60; ++i) {
        view.tick();
        view.frame(1.0 / 60.0);
    }
    ASSERT_EQ(view.runner().lane, 1);
    // The camera moves sideways by 0.52 of the lane's offset, 0.52 * 2.1 = 1.092, so it trails the
    // runner towards the edge. It eases there, which is why a second of frames and a loose
    // tolerance are used.
    EXPECT_NEAR(view.scene.camera.position.x, 0.52f * 2.1f, 0.05f);
    EXPECT_NEAR(view.scene.camera.position.y, 4.75f, 0.05f);
    EXPECT_NEAR(view.scene.camera.position.z, 7.55f, 0.05f);
}

}  // namespace
}  // namespace solvane
