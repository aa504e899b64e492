#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/gfx/shapes.h"

namespace solvane {
namespace {

// Every triangle of a closed convex mesh centred on its origin must face away from the centre
// when wound counter-clockwise, and its stored normals must agree.
void expect_outward(const Mesh& m) {
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-7f) continue;  // the slivers at a sphere's poles
        const glm::vec3 centre = (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(face, centre), 0.0f) << m.name << " triangle " << i / 3;
        EXPECT_GT(glm::dot(face, m.normals[m.indices[i]]), 0.0f) << m.name << " normal " << i / 3;
    }
}

TEST(Shapes, ClosedShapesFaceOutward) {
    expect_outward(*box_mesh());
    expect_outward(*sphere_mesh(0.5f, 12, 6));
    expect_outward(*cylinder_mesh(0.5f, 0.5f, 1.0f, 10, true));
    expect_outward(*cylinder_mesh(0.0f, 1.0f, 1.0f, 4, true, 0.785f));
    expect_outward(*octahedron_mesh(1.0f));
}

TEST(Shapes, SizesAndCounts) {
    struct Case { MeshRef mesh; glm::vec3 lower, upper; std::size_t triangles; };
    const Case cases[] = {
        {box_mesh(), glm::vec3(-0.5f), glm::vec3(0.5f), 12},
        {sphere_mesh(0.5f, 12, 6), glm::vec3(-0.5f), glm::vec3(0.5f), 12 * 6 * 2 - 2 * 12},
        // Ten sides with a corner on +z: 0.5 × sin 72° across x.
        {cylinder_mesh(0.5f, 0.5f, 1.0f, 10, true), {-0.47553f, -0.5f, -0.5f}, {0.47553f, 0.5f, 0.5f}, 10 * 2 + 10 * 2},
        {plane_mesh(), {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, 2},
        {octahedron_mesh(2.0f), glm::vec3(-2.0f), glm::vec3(2.0f), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh->name);
        const Bounds b = c.mesh->bounds();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b.lower[k], c.lower[k], 1e-3f);
            EXPECT_NEAR(b.upper[k], c.upper[k], 1e-3f);
        }
        EXPECT_EQ(c.mesh->triangle_count(), c.triangles);
    }
}

TEST(Shapes, PlaneFacesPlusZ) {
    const MeshRef plane = plane_mesh();
    const glm::vec3 a = plane->positions[plane->indices[0]], b = plane->positions[plane->indices[1]],
                    c = plane->positions[plane->indices[2]];
    EXPECT_GT(glm::cross(b - a, c - a).z, 0.0f);
}

}  // namespace
}  // namespace solvane
