/*
 * Checks the box drawn around a skinned mesh in a given pose. joint_reach first finds, for each
 * joint, the bounds of the vertices it moves; posed_bounds then carries those bounds by the pose's
 * matrices and joins them. The tests share a box mesh split between two joints, with one corner
 * that belongs to both.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gfx/posed_bounds.h"
#include "platform/gfx/shapes.h"

namespace solvane {
namespace {

// A unit box whose left face follows joint 2 and whose right face follows joint 0, but for
// one corner of the left face that follows both half and half; joint 1 is named, with no weight.
MeshRef two_part_box(std::size_t& shared) {
    const MeshRef mesh = box_mesh();
    for (const glm::vec3& p : mesh->positions) {
        mesh->joints.push_back(p.x < 0.0f ? glm::u16vec4(2, 1, 0, 0) : glm::u16vec4(0, 1, 0, 0));
        mesh->weights.push_back(glm::vec4(1, 0, 0, 0));
    }
    // Finds the first vertex of the left face. The box must have one, or the search would run past
    // the end.
    shared = 0;
    while (mesh->positions[shared].x > 0.0f) ++shared;
    mesh->joints[shared] = glm::u16vec4(2, 0, 0, 0);
    mesh->weights[shared] = glm::vec4(0.5f, 0.5f, 0, 0);
    return mesh;
}

// The ASSERT leaves only this helper, not the test that called it, so a later case is still
// checked.
void expect_box(const Bounds& b, glm::vec3 lower, glm::vec3 upper) {
    ASSERT_FALSE(b.empty);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(b.lower[axis], lower[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(b.upper[axis], upper[axis], 1e-5f) << "axis " << axis;
    }
}

TEST(PosedBounds, EachJointReachesOnlyTheVerticesItMoves) {
    std::size_t shared = 0;
    const MeshRef mesh = two_part_box(shared);
    const std::vector<Bounds> reach = joint_reach(*mesh);
    // The highest joint named is 2, so there are three entries, with the unweighted joint 1
    // keeping its place as an empty one.
    ASSERT_EQ(reach.size(), 3u);
    expect_box(reach[2], {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(reach[1].empty) << "a joint named with no weight moves nothing";
    EXPECT_TRUE(joint_reach(*box_mesh()).empty()) << "an unskinned mesh";
}

TEST(PosedBounds, TheBoxFollowsWhereverThePoseCarriesTheParts) {
    std::size_t shared = 0;
    const MeshRef mesh = two_part_box(shared);
    const std::vector<Bounds> reach = joint_reach(*mesh);
    const glm::mat4 still(1.0f);
    const glm::mat4 behind = glm::translate(still, {0, 0, 10});
    struct Case {
        const char* pose;
        std::vector<glm::mat4> joints;
        glm::vec3 lower, upper;
    };
    // The shared corner stretches joint 0's reach from the right face to the whole box. That is
    // why a quarter turn of joint 0 changes nothing, and why moving it alone by 10 gives z from
    // -0.5 to 10.5: its box ends at 10.5 while joint 2, without a matrix, stays.
    const Case cases[] = {
        {"rest", {still, still, still}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"the whole box carried off", {behind, behind, behind}, {-0.5f, -0.5f, 9.5f}, {0.5f, 0.5f, 10.5f}},
        {"only the left half carried off", {still, still, behind}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 10.5f}},
        {"the unweighted joint moved", {still, behind, still}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"a joint turned a quarter round",
         {glm::rotate(still, 1.5707964f, {0, 0, 1}), still, still}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"joints past the pose stay put", {behind}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 10.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose);
        expect_box(posed_bounds(reach, c.joints), c.lower, c.upper);
    }
    // The shared corner lies half way between its joints' places: inside the box either way.
    const Bounds b = posed_bounds(reach, {still, still, behind});
    // Half of the corner's weight stays and half moves by 10, which puts it 5 further along z.
    const glm::vec3 corner = mesh->positions[shared] + glm::vec3(0, 0, 5);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(corner[axis], b.lower[axis]);
        EXPECT_LE(corner[axis], b.upper[axis]);
    }
}

}  // namespace
}  // namespace solvane
