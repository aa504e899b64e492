#include <gtest/gtest.h>

#include "presentation/game/hitbox_run_view.h"
#include "presentation/world/art.h"

namespace solvane {
namespace {

struct Outline {
    glm::vec3 centre, size;
    MaterialRef material;
};

// The visible outlines under the view's "items" group.
std::vector<Outline> outlines(HitboxRunView& view) {
    std::vector<Outline> found;
    Node* items = view.scene.root.find("items");
    for (const auto& group : items->children()) {
        if (!group->visible) continue;
        for (const auto& child : group->children()) {
            auto& mesh = static_cast<MeshInstance&>(*child);
            if (mesh.mesh->primitive == Mesh::Primitive::LINES) found.push_back({mesh.position, mesh.scale, mesh.material});
        }
    }
    return found;
}

TEST(HitboxRunView, EveryEncounterNearTheRunnerIsOutlinedAtItsHitbox) {
    HitboxRunView view(7, nullptr, nullptr);
    for (int i = 0; i < 300; ++i) view.tick();
    view.frame(1.0 / 60.0);
    const TovrinRunner& r = view.runner();
    const auto shown = outlines(view);
    std::size_t expected = 0;
    for (const TovrinEncounter& e : r.track) {
        const double z = r.distance - e.at;
        if (e.done || z < -HitboxRunView::VIEW_AHEAD || z > HitboxRunView::VIEW_BEHIND) continue;
        ++expected;
        const Box b = e.hitbox(r.distance);
        const glm::vec3 centre(b.lower.x + b.size.x / 2, b.lower.y + b.size.y / 2, b.lower.z + b.size.z / 2);
        const bool safe = e.kind == TovrinEncounter::Kind::WATER || e.kind == TovrinEncounter::Kind::FOOD;
        const MaterialRef colour = TovrinArt::material(safe ? TovrinArt::AQUA : TovrinArt::ALERT, true);
        const bool matched = std::any_of(shown.begin(), shown.end(), [&](const Outline& o) {
            return glm::length(o.centre - centre) < 1e-4f &&
                   glm::length(o.size - glm::vec3(b.size.x, b.size.y, b.size.z)) < 1e-4f && o.material == colour;
        });
        EXPECT_TRUE(matched) << kind_name(e.kind) << " at " << e.at;
    }
    EXPECT_GT(expected, 3u);
    EXPECT_EQ(shown.size(), expected);
}

TEST(HitboxRunView, KeysSteerTheRunner) {
    struct Case { Key key; int lane; bool airborne; };
    for (const Case& c : {Case{Key::LEFT, -1, false}, {Key::A, -1, false}, {Key::RIGHT, 1, false}, {Key::D, 1, false},
                          {Key::SPACE, 0, true}, {Key::W, 0, true}, {Key::UP, 0, true}}) {
        HitboxRunView view(7, nullptr, nullptr);
        view.key(c.key);
        for (int i = 0; i < 10; ++i) view.tick();
        EXPECT_EQ(view.runner().lane, c.lane) << int(c.key);
        EXPECT_EQ(view.runner().y > 0.0, c.airborne) << int(c.key);
    }
    HitboxRunView view(7, nullptr, nullptr);
    view.key(Key::S);
    view.tick();
    EXPECT_GT(view.runner().slide_time, 0.0);
}

TEST(HitboxRunView, TheCameraFollowsTheRunnersLane) {
    HitboxRunView view(7, nullptr, nullptr);
    view.key(Key::RIGHT);
    for (int i = 0; i < 60; ++i) {
        view.tick();
        view.frame(1.0 / 60.0);
    }
    ASSERT_EQ(view.runner().lane, 1);
    EXPECT_NEAR(view.scene.camera.position.x, 0.52f * 2.1f, 0.05f);
    EXPECT_NEAR(view.scene.camera.position.y, 4.75f, 0.05f);
    EXPECT_NEAR(view.scene.camera.position.z, 7.55f, 0.05f);
}

}  // namespace
}  // namespace solvane
