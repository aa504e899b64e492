/*
 * Checks the toolkit that hands out the meshes and materials of the game world. Materials are
 * looked up by a key made from colour and flatness, and the unit meshes are shared, so a part's
 * size and place come from its node and not from its mesh. The helpers that add parts append a
 * node to the given parent and return a plain pointer to it, while the parent keeps ownership.
 */
#include <gtest/gtest.h>

#include <set>

#include "presentation/world/art.h"

namespace solvane {
namespace {

// The key is red, green, blue and alpha as two hex digits each, with "!" added for flat. Channels
// are clamped and rounded: -1 gives 00, 2 gives ff, and 0.5 × 255 = 127.5 gives 80.
TEST(TovrinArt, MaterialKeys) {
    struct Case { Color color; bool flat; const char* key; };
    for (const Case& c : {Case{TovrinArt::ALERT, false, "ff8977ff"}, {TovrinArt::AQUA, true, "63ebf4ff!"},
                          {Color{1, 0, 0, 0.5f}, false, "ff000080"}, {Color{-1, 2, 0, 1}, false, "00ff00ff"}}) {
        EXPECT_EQ(TovrinArt::material_key(c.color, c.flat), c.key);
    }
}

TEST(TovrinArt, MaterialCacheSharesByKey) {
    TovrinArt art;
    // Sharing is tested by comparing pointers. The nudged colour further down adds 0.001 to red,
    // about a quarter of one byte step, so it still rounds to 12 and finds this material.
    const MaterialRef a = art.material(Color::hex(0x123456));
    EXPECT_EQ(art.material(Color::hex(0x123456)), a);
    EXPECT_NE(art.material(Color::hex(0x123456), true), a);
    EXPECT_TRUE(art.material(Color::hex(0x123456), true)->unshaded);
    // Channels that round to the same bytes share one material.
    EXPECT_EQ(art.material(Color{0x12 / 255.0f + 0.001f, 0x34 / 255.0f, 0x56 / 255.0f, 1.0f}), a);
    EXPECT_FLOAT_EQ(a->roughness, 0.94f);
}

// Each GL context has a toolkit of its own: nothing made for one is handed out by another.
TEST(TovrinArt, ToolkitsShareNoMeshOrMaterial) {
    TovrinArt first;
    const MaterialRef kept = first.material(TovrinArt::LIME);
    TovrinArt second;
    EXPECT_NE(second.material(TovrinArt::LIME), kept);
    EXPECT_NE(second.cube(), first.cube());
    // One each, although both asked for the same colour: neither the cache nor its count is
    // shared.
    EXPECT_EQ(second.cached_materials(), 1u);
    EXPECT_EQ(first.cached_materials(), 1u);
}

TEST(TovrinArt, TranslucentColoursAreDrawnOpaque) {
    TovrinArt art;
    const MaterialRef m = art.material(Color::hex(0x00ff00, 0.3f));
    EXPECT_FALSE(m->transparent());
    EXPECT_FLOAT_EQ(m->base_color.a, 1.0f);
}

TEST(TovrinArt, UnitMeshesAreOneAcross) {
    TovrinArt art;
    // Only y and z are held to 1. A ten-sided ring with corners at both ends of z reaches just
    // 0.951 across in x.
    for (const MeshRef& m : {art.cube(), art.ball(), art.tube()}) {
        const Bounds b = m->bounds();
        EXPECT_NEAR(b.upper.y - b.lower.y, 1.0f, 1e-5f);
        EXPECT_NEAR(b.upper.z - b.lower.z, 1.0f, 1e-5f);
    }
    // 12 × 6 quads give 144 triangles. At each pole 12 quads shrink to a single triangle, which
    // takes away 24 and leaves 120.
    EXPECT_EQ(art.ball()->triangle_count(), 12u * 6u * 2u - 24u);  // 12 around, 6 rings
    // Ten sides of two triangles make 20, and two caps of ten make 20 more.
    EXPECT_EQ(art.tube()->triangle_count(), 10u * 4u);             // 10 sides, two caps
}

TEST(TovrinArt, PartsAreAddedLastAndScaledAndCastNoShadow) {
    TovrinArt art;
    Node parent;
    // This child takes index 0, so the checks below can tell appending from inserting in front.
    parent.add<Node>();
    MeshInstance* tube = art.cylinder(&parent, {1, 2, 3}, {0.2f, 0.5f, 0.2f}, TovrinArt::LIME);
    MeshInstance* ball = art.ellipsoid(&parent, {0, 0, 0}, {0.2f, 0.5f, 0.2f}, TovrinArt::LIME, true);
    ASSERT_EQ(parent.children().size(), 3u);
    EXPECT_EQ(parent.children()[1].get(), tube);
    EXPECT_EQ(parent.children()[2].get(), ball);
    EXPECT_EQ(tube->mesh, art.tube());
    EXPECT_EQ(ball->mesh, art.ball());
    EXPECT_EQ(tube->position, glm::vec3(1, 2, 3));
    EXPECT_EQ(tube->scale, glm::vec3(0.2f, 0.5f, 0.2f));
    EXPECT_FALSE(tube->cast_shadow);
    EXPECT_EQ(tube->material, art.material(TovrinArt::LIME));
    EXPECT_EQ(ball->material, art.material(TovrinArt::LIME, true));
}

TEST(TovrinArt, JointIsAnEmptyPivot) {
    Node parent;
    Node* j = TovrinArt::joint(&parent, {0, 1, 0});
    EXPECT_EQ(j->kind(), Node::Kind::GROUP);
    EXPECT_EQ(j->position, glm::vec3(0, 1, 0));
    EXPECT_TRUE(j->children().empty());
}

TEST(TovrinArt, WireOutlinesTheScaledBox) {
    TovrinArt art;
    Node parent;
    MeshInstance* w = art.wire(&parent, TovrinArt::AQUA);
    // This adds a second outline to the same parent. The pointer w stays good because the parent
    // holds its children by pointer.
    EXPECT_NE(art.wire(&parent, TovrinArt::AQUA)->mesh, w->mesh);  // a new line mesh each call
    EXPECT_EQ(w->mesh->primitive, Mesh::Primitive::LINES);
    EXPECT_TRUE(w->material->unshaded);
    EXPECT_FALSE(w->cast_shadow);
    // Twelve edges with two ends each, read as plain pairs.
    ASSERT_EQ(w->mesh->positions.size(), 24u);
    // Twelve distinct edges, each along one axis between corners at ±0.5.
    std::set<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>> edges;
    int along[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 24; i += 2) {
        glm::vec3 a = w->mesh->positions[i], b = w->mesh->positions[i + 1];
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(std::abs(a[k]), 0.5f);
            EXPECT_FLOAT_EQ(std::abs(b[k]), 0.5f);
        }
        const glm::vec3 d = glm::abs(b - a);
        // With every coordinate at ±0.5, the ends differ by 0 or 1 on each axis. A sum of 1
        // therefore means exactly one axis changes, which rules out diagonals and edges of no
        // length.
        ASSERT_FLOAT_EQ(d.x + d.y + d.z, 1.0f);
        along[d.x > 0 ? 0 : d.y > 0 ? 1 : 2]++;
        // Puts the ends in a fixed order, so the same edge drawn backwards counts as a repeat and
        // leaves the set short of 12.
        if (std::tie(a.x, a.y, a.z) > std::tie(b.x, b.y, b.z)) std::swap(a, b);
        edges.insert({{a.x, a.y, a.z}, {b.x, b.y, b.z}});
    }
    EXPECT_EQ(edges.size(), 12u);
    EXPECT_EQ(along[0], 4);
    EXPECT_EQ(along[1], 4);
    EXPECT_EQ(along[2], 4);
    // Moved and scaled onto a box, its corners are the box's corners.
    w->position = {1, 0.74f, -3};
    // The mesh is one across, so each corner lies half the scale from the centre: 0.31, 0.74 and
    // 0.24.
    w->scale = {0.62f, 1.48f, 0.48f};
    const glm::vec4 corner = w->world_matrix() * glm::vec4(w->mesh->positions[0], 1.0f);
    EXPECT_NEAR(std::abs(corner.x - 1.0f), 0.31f, 1e-5f);
    EXPECT_NEAR(std::abs(corner.y - 0.74f), 0.74f, 1e-5f);
    EXPECT_NEAR(std::abs(corner.z + 3.0f), 0.24f, 1e-5f);
}

}  // namespace
}  // namespace solvane
