#include <gtest/gtest.h>

#include <cmath>

#include "presentation/road/power_art.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;

std::size_t count_meshes(Node& root) {
    std::size_t n = 0;
    root.visit([&](Node& node) { n += node.kind() == Node::Kind::MESH; });
    return n;
}

TEST(PowerArt, Tints) {
    EXPECT_EQ(TovrinPowerArt::tint(Kind::MAGNET), Color::hex(0x64ffe6));
    EXPECT_EQ(TovrinPowerArt::tint(Kind::JETPACK), Color::hex(0x98fb6e));
    for (const Kind other : {Kind::BOUNCE, Kind::WATER, Kind::CRATE, Kind::KOMBI})
        EXPECT_EQ(TovrinPowerArt::tint(other), Color::hex(0xeeaaff));
}

TEST(PowerArt, PickupsBuildOnlyForPowerUps) {
    TovrinAssets assets;
    struct Case {
        Kind kind;
        std::size_t meshes;
    };
    // Magnet: yoke, base, two prongs with a tip and a glow strip each, core.
    // Jet: pack, shell, six bands, two pods of pod, ring, nozzle, glow and six fins.
    // Shoes: two shoes of six parts.
    for (const Case& c : {Case{Kind::MAGNET, 9}, {Kind::JETPACK, 8 + 2 * 10}, {Kind::BOUNCE, 12}, {Kind::WATER, 0},
                          {Kind::FOOD, 0}, {Kind::CRATE, 0}}) {
        SCOPED_TRACE(kind_name(c.kind));
        Node parent;
        assets.power().pickup(&parent, c.kind);
        EXPECT_EQ(count_meshes(parent), c.meshes);
        EXPECT_EQ(parent.children().empty(), c.meshes == 0);
    }
}

TEST(PowerArt, GlowingPartsShowTheTintUnshaded) {
    TovrinAssets assets;
    Node parent;
    assets.power().pickup(&parent, Kind::MAGNET);
    const MaterialRef glow = assets.art().material(TovrinPowerArt::tint(Kind::MAGNET), true);
    std::size_t glowing = 0;
    parent.visit([&](Node& node) {
        if (node.kind() == Node::Kind::MESH) glowing += static_cast<MeshInstance&>(node).material == glow;
    });
    EXPECT_EQ(glowing, 3u);  // two glow strips and the core
}

TEST(PowerArt, RingsShareOneMeshButNotTheirPlacing) {
    TovrinAssets assets;
    Node parent;
    MeshInstance* a = assets.power().ring(&parent, {0.0f, 0.035f, 0.0f}, Color::hex(0x64ffe6));
    MeshInstance* b = assets.power().ring(&parent, {1.0f, 0.0f, 0.0f}, Color::hex(0xeeaaff));
    EXPECT_EQ(a->mesh, b->mesh);
    EXPECT_TRUE(a->material->unshaded);
    a->scale = glm::vec3(1.16f);
    a->visible = false;
    EXPECT_EQ(b->scale, glm::vec3(1.0f));
    EXPECT_TRUE(b->visible);
    const Bounds bounds = a->mesh->bounds();
    EXPECT_NEAR(bounds.upper.z, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.upper.y - bounds.lower.y, 0.03f * std::sin(3.14159265f / 3), 1e-5f);  // six faces round the tube
}

}  // namespace
}  // namespace solvane
