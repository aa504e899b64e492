/*
 * Checks how a mesh is reduced for drawing at a distance by merging what falls into the same cell
 * of a given size. The first tests look at a single copy: its shape, its joints and the inputs
 * that give none. The later ones look at ladders of copies, each with the size in pixels below
 * which it may stand in, and at how a ladder is built, merged with another and searched. A null
 * result means there is no copy, while a mesh without vertices means there is nothing left to
 * draw.
 */
#include <gtest/gtest.h>

#include <utility>

#include <glm/geometric.hpp>

#include "platform/gfx/distant_mesh.h"
#include "platform/gfx/shapes.h"

namespace solvane {
namespace {

TEST(DistantMesh, AFineBallBecomesACoarseOneOfTheSameSize) {
    const MeshRef ball = sphere_mesh(0.5f, 48, 24);
    // The ball is 1 across, so a cell of 1/8 leaves about eight cells along each axis. The bounds
    // may therefore move by up to one cell, the 0.125 allowed below.
    const MeshRef far = distant_mesh(*ball, 1.0f / 8.0f);
    ASSERT_TRUE(far);
    EXPECT_LT(far->triangle_count(), ball->triangle_count() / 4);
    EXPECT_GT(far->triangle_count(), 20u);
    const Bounds before = ball->bounds(), after = far->bounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(after.lower[axis], before.lower[axis], 0.125f);
        EXPECT_NEAR(after.upper[axis], before.upper[axis], 0.125f);
    }
    // Merging vertices can give two corners of a triangle the same index. Such triangles have to
    // be dropped, and the remaining indices must point into the new, shorter vertex list.
    for (std::size_t t = 0; t < far->indices.size(); t += 3) {
        const std::uint32_t a = far->indices[t], b = far->indices[t + 1], c = far->indices[t + 2];
        EXPECT_TRUE(a != b && b != c && a != c) << "a triangle shrunk to a line is kept";
        EXPECT_LT(std::max({a, b, c}), far->positions.size());
    }
    for (const glm::vec3& n : far->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
}

TEST(DistantMesh, TheCopyFollowsTheSameJointsAndHasTheRestShapeOnly) {
    const MeshRef figure = sphere_mesh(0.5f, 32, 16);
    // Every vertex gets the same joints and weights, so merging has nothing to blend and any
    // vertex of the copy can be compared exactly.
    figure->joints.assign(figure->positions.size(), glm::u16vec4(3, 1, 0, 0));
    figure->weights.assign(figure->positions.size(), glm::vec4(0.75f, 0.25f, 0.0f, 0.0f));
    figure->blend_shapes.push_back({"Smile", std::vector<glm::vec3>(figure->positions.size(), glm::vec3(0.1f)), {}});
    const MeshRef far = distant_mesh(*figure, 0.1f);
    ASSERT_TRUE(far);
    EXPECT_TRUE(far->skinned());
    ASSERT_EQ(far->weights.size(), far->positions.size());
    EXPECT_EQ(far->joints.front(), glm::u16vec4(3, 1, 0, 0));
    EXPECT_EQ(far->weights.back(), glm::vec4(0.75f, 0.25f, 0.0f, 0.0f));
    EXPECT_TRUE(far->blend_shapes.empty());
}

TEST(DistantMesh, WhatCannotOrNeedNotBeCoarsenedHasNoCopy) {
    auto lines = std::make_shared<Mesh>();
    lines->primitive = Mesh::Primitive::LINES;
    lines->positions = {{0, 0, 0}, {1, 0, 0}};
    EXPECT_FALSE(distant_mesh(*lines, 0.1f)) << "lines";
    EXPECT_FALSE(distant_mesh(*box_mesh(), 0.1f)) << "a box has nothing to lose";
    EXPECT_FALSE(distant_mesh(Mesh(), 0.1f)) << "no vertices";
    EXPECT_FALSE(distant_mesh(*sphere_mesh(0.5f, 24, 12), 0.0f)) << "no cell";
}

TEST(DistantMesh, TheCopyStandsInWhileACellLooksUnderAPixel) {
    EXPECT_FLOAT_EQ(distant_below_px(2.0f, 0.05f), 40.0f);  // 40 cells across
    EXPECT_FLOAT_EQ(distant_below_px(0.05f, 0.05f), 1.0f);
    // A cell of zero gives 0 pixels instead of a division by zero, so such a copy would not be
    // used at any size.
    EXPECT_FLOAT_EQ(distant_below_px(2.0f, 0.0f), 0.0f);
}

TEST(DistantMesh, EachCopyIsCoarserThanTheOneBeforeAndStandsInWhereTheMeshLooksHalfAsLarge) {
    const MeshRef ball = sphere_mesh(0.5f, 48, 24);
    const std::vector<CoarseCopy> copies = coarse_copies(*ball, 1.0f / 16.0f, 4);
    ASSERT_EQ(copies.size(), 4u);
    std::size_t before = ball->triangle_count();
    // The box around the ball has sides of 1 and a diagonal of about 1.732, which over 1/16 gives
    // 27.7 px. It is doubled here because the loop halves it before each comparison: 27.7, 13.9,
    // 6.9, 3.5.
    float below_px = 2.0f * distant_below_px(glm::length(glm::vec3(1.0f)), 1.0f / 16.0f);
    for (const CoarseCopy& copy : copies) {
        // A copy has to save at least a fifth of the triangles of the one before it to earn its
        // place.
        EXPECT_LE(double(copy.mesh->triangle_count()), 0.8 * double(before));
        EXPECT_GT(copy.mesh->triangle_count(), 0u);
        EXPECT_NEAR(copy.below_px, below_px * 0.5f, 1e-3f);
        before = copy.mesh->triangle_count();
        below_px = copy.below_px;
    }
}

TEST(DistantMesh, TheCopiesStopWhereNothingIsLeftAndSkipWhatSavesTooLittle) {
    // The eye is 0.04 across, four cells at first. As the cells double it soon fits inside one, so
    // the ladder ends with an empty mesh well before the eight copies asked for.
    const std::vector<CoarseCopy> eye = coarse_copies(*sphere_mesh(0.02f, 16, 8), 0.01f, 8);
    ASSERT_FALSE(eye.empty());
    EXPECT_LT(eye.size(), 8u) << "a copy with nothing left is the last";
    EXPECT_TRUE(eye.back().mesh->positions.empty());
    for (std::size_t i = 0; i + 1 < eye.size(); ++i) EXPECT_GT(eye[i].mesh->triangle_count(), 0u);
    // Cells far finer than the ball's own facets merge nothing until they grow.
    const MeshRef plain_ball = sphere_mesh(0.5f, 12, 6);
    const std::vector<CoarseCopy> coarse = coarse_copies(*plain_ball, 1.0f / 256.0f, 7);
    ASSERT_FALSE(coarse.empty());
    // The finest cell alone would give about 443 px. A lower first threshold shows that the early
    // steps were skipped, not that the ladder stopped at them.
    EXPECT_LT(coarse.front().below_px, distant_below_px(glm::length(glm::vec3(1.0f)), 1.0f / 256.0f));
    EXPECT_TRUE(coarse_copies(*plain_ball, 1.0f / 256.0f, 2).empty());
}

TEST(DistantMesh, CopiesFromTwoLaddersMakeOneThatOnlyEverGetsCheaper) {
    // Only the number of triangles and the threshold matter to the ladder, so all the triangles
    // share the same three vertices.
    auto copy = [](std::size_t triangles, float below_px) {
        auto m = std::make_shared<Mesh>();
        m->positions.assign(3, glm::vec3(0.0f));
        for (std::size_t t = 0; t < triangles; ++t) m->indices.insert(m->indices.end(), {0, 1, 2});
        if (triangles == 0) m->positions.clear();  // a speck
        return CoarseCopy{m, below_px};
    };
    // A file's coarse copy (400 triangles, from 90 px) among copies made of the mesh and of it.
    const std::vector<CoarseCopy> candidates = {copy(800, 50.0f), copy(400, 90.0f), copy(500, 25.0f),
                                                copy(150, 30.0f), copy(1000, 120.0f), copy(60, 10.0f),
                                                copy(0, 4.0f),    copy(20, 2.0f)};
    // Taken from the largest threshold down, a copy stays only if it has fewer triangles than the
    // last one kept. 1000 at 120 px saves nothing over the mesh, 400 at 90 px stays, 800 and 500
    // cost more than 400 and 150, and 20 at 2 px comes after an empty one.
    const std::vector<CoarseCopy> ladder = cheapest_ladder(candidates, 1000);
    std::vector<std::pair<std::size_t, float>> steps;
    for (const CoarseCopy& c : ladder) steps.emplace_back(c.mesh->triangle_count(), c.below_px);
    const std::vector<std::pair<std::size_t, float>> expected = {{400, 90.0f}, {150, 30.0f}, {60, 10.0f}, {0, 4.0f}};
    EXPECT_EQ(steps, expected);
}

TEST(DistantMesh, TheCoarsestCopyThatFitsTheSizeOnScreenIsChosen) {
    std::vector<CoarseCopy> copies(3);
    copies[0].below_px = 40.0f;
    copies[1].below_px = 20.0f;
    copies[2].below_px = 10.0f;
    struct Case {
        float pixels;
        int chosen;  // −1: the mesh itself
    };
    // The threshold itself is excluded: at 20 px the copy marked 20 is not used yet, and at 19.9
    // px it is. When several fit, the last and coarsest wins.
    for (const Case& c : {Case{400.0f, -1}, Case{40.0f, -1}, Case{39.0f, 0}, Case{20.0f, 0}, Case{19.9f, 1},
                          Case{10.0f, 1}, Case{5.0f, 2}, Case{0.0f, 2}}) {
        SCOPED_TRACE(c.pixels);
        const CoarseCopy* chosen = coarse_copy_for(copies, c.pixels);
        // The result points into the vector passed in, so subtracting the start gives its index.
        // The pointer is good only as long as that vector is left alone.
        EXPECT_EQ(chosen ? int(chosen - copies.data()) : -1, c.chosen);
    }
    EXPECT_EQ(coarse_copy_for({}, 0.0f), nullptr);
}

TEST(DistantMesh, APartSmallerThanACellIsLeftWithNothingToDraw) {
    // The ball is 0.008 across and the cell 0.05. The result must be an empty mesh and not null,
    // as null would mean that no copy could be made.
    const MeshRef eye = sphere_mesh(0.004f, 16, 8);
    const MeshRef far = distant_mesh(*eye, 0.05f);
    ASSERT_TRUE(far);
    EXPECT_TRUE(far->positions.empty());
}

}  // namespace
}  // namespace solvane
