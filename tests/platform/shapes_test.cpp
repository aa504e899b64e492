/*
 * Measures the meshes that the shape functions build: which way their triangles face, their
 * bounds, their triangle counts, and the coarser copies that round shapes carry for small sizes on
 * screen. expect_outward judges closed shapes against the mesh centre, while the flat disc and
 * plane are checked against an axis. Coarse copies are tested through coarse_copy_for, which picks
 * one for a size in pixels, and by walking a mesh's distant list to measure its error.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/gfx/distant_mesh.h"
#include "platform/gfx/shapes.h"

namespace solvane {
namespace {

// Every triangle of a closed convex mesh centred on its origin must face away from the centre
// when wound counter-clockwise, and its stored normals must agree.
void expect_outward(const Mesh& m) {
    // The loop reads three indices at a time, so a partial triangle must end the check here. A
    // failed ASSERT leaves only this helper, and the calling test goes on to its next shape.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-7f) continue;  // the slivers at a sphere's poles
        const glm::vec3 centre = (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(face, centre), 0.0f) << m.name << " triangle " << i / 3;
        // One corner's normal is compared, and only for its side of the face, because a smooth
        // shape's normals lean away from the flat face.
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
    // The sphere's 12 × 6 patches make 144 triangles, less 24 because a patch at either pole is
    // one triangle instead of two, which leaves 120. The cylinder has 20 on its sides and ten in
    // each cap, 40 together.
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

TEST(Shapes, RoundShapesTurnCoarserAsTheyLookSmaller) {
    const MeshRef ball = round_sphere_mesh(1.0f, 10, 6), tube = round_cylinder_mesh(1.0f, 1.0f, 1.0f, 10);
    struct Case {
        const Mesh* mesh;
        float pixels;  // the bounds, corner to corner
        std::size_t triangles;
    };
    const Case cases[] = {
        {ball.get(), 200.0f, 100}, {ball.get(), 20.0f, 100}, {ball.get(), 16.0f, 36}, {ball.get(), 9.0f, 36},
        {ball.get(), 8.0f, 16},    {ball.get(), 1.0f, 16},   {tube.get(), 200.0f, 40}, {tube.get(), 24.0f, 40},
        {tube.get(), 20.0f, 24},   {tube.get(), 9.0f, 16},   {tube.get(), 1.0f, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mesh->name << " " << c.pixels << " px");
        const CoarseCopy* copy = coarse_copy_for(c.mesh->distant, c.pixels);
        // No copy means the full mesh is drawn: at 20 pixels the ball still has its 100 triangles,
        // at 16 a copy with 36 takes over.
        EXPECT_EQ(copy ? copy->mesh->triangle_count() : c.mesh->triangle_count(), c.triangles);
    }
}

// Wherever a coarse round shape stands in, no face of it lies more than a pixel inside the
// true surface: the faces' planes, at the size the copy is drawn from.
TEST(Shapes, RoundCopiesStayWithinAPixelOfTheTrueShape) {
    struct Case {
        MeshRef mesh;
        float radius;
    };
    const Case cases[] = {{round_sphere_mesh(1.0f, 10, 6), 1.0f}, {round_sphere_mesh(0.5f, 12, 6), 0.5f},
                          {round_sphere_mesh(2.0f, 32, 16), 2.0f}, {round_cylinder_mesh(1.0f, 1.0f, 1.0f, 10), 1.0f},
                          {round_cylinder_mesh(0.5f, 0.5f, 1.0f, 10), 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mesh->name << " of " << c.mesh->triangle_count());
        ASSERT_FALSE(c.mesh->distant.empty());
        const Bounds b = c.mesh->bounds();
        const float across = glm::length(b.upper - b.lower);
        float previous = 1e9f;
        for (const CoarseCopy& copy : c.mesh->distant) {
            const Mesh& m = *copy.mesh;
            EXPECT_LT(m.triangle_count(), c.mesh->triangle_count());
            EXPECT_LT(copy.below_px, previous);  // coarser, so only where smaller
            previous = copy.below_px;
            float deepest = 0.0f;
            for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                const glm::vec3 a = m.positions[m.indices[i]], e1 = m.positions[m.indices[i + 1]] - a,
                                e2 = m.positions[m.indices[i + 2]] - a;
                const glm::vec3 n = glm::cross(e1, e2);
                // A cap of the unit cylinder lies 0.5 from the centre, so measuring it against the
                // radius of 1 would report a depth of 0.5 that has nothing to do with roundness.
                if (glm::length(n) < 1e-7f || std::abs(glm::normalize(n).y) > 0.999f) continue;  // slivers, flat caps
                // The dot product is the distance from the centre to the face's plane, whichever
                // corner is used.
                deepest = std::max(deepest, c.radius - glm::dot(glm::normalize(n), a));
            }
            EXPECT_GT(deepest, 0.0f);
            // Depth over the bounds' diagonal, times the size limit, is the error in pixels, with
            // two percent to spare. A six-sided unit cylinder has faces 0.866 from its axis, so
            // 0.134 deep; at 2.94 across, its limit can be about 22 pixels at most.
            EXPECT_LE(deepest * copy.below_px / across, 1.02f);
        }
    }
}

TEST(Shapes, DiscLiesFlatFacingUp) {
    const MeshRef disc = disc_mesh(12);
    EXPECT_EQ(disc->triangle_count(), 12u);
    const Bounds b = disc->bounds();
    EXPECT_NEAR(b.upper.y - b.lower.y, 0.0f, 1e-6f);
    EXPECT_NEAR(b.upper.z, 0.5f, 1e-6f);
    for (std::size_t i = 0; i < disc->indices.size(); i += 3) {
        const glm::vec3 a = disc->positions[disc->indices[i]], e1 = disc->positions[disc->indices[i + 1]] - a,
                        e2 = disc->positions[disc->indices[i + 2]] - a;
        // A positive y means the corners run counter-clockwise seen from above.
        EXPECT_GT(glm::cross(e1, e2).y, 0.0f) << "triangle " << i / 3;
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
