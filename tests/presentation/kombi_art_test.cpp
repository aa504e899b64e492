#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "presentation/road/kombi_art.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

using Model = TovrinKombiArt::Model;

std::size_t triangles(const Model& model) {
    std::size_t n = 0;
    for (const auto& s : model) n += s.mesh->triangle_count();
    return n;
}

const MeshRef& surface_of(Node* kombi, std::size_t i) {
    return static_cast<MeshInstance*>(kombi->children()[i].get())->mesh;
}

TEST(KombiArt, MeshesAreSharedByStripeAndForm) {
    TovrinAssets assets;
    Node parent;
    Node* a = assets.kombis().instantiate_at(&parent, TovrinKombiArt::STRIPES[0]);
    Node* b = assets.kombis().instantiate_at(&parent, TovrinKombiArt::STRIPES[0]);
    Node* faded = assets.kombis().instantiate_at(&parent, TovrinKombiArt::STRIPES[0].with_alpha(0.3f));
    Node* traffic = assets.kombis().instantiate_at(&parent, TovrinKombiArt::STRIPES[0], true);
    Node* other = assets.kombis().instantiate_at(&parent, TovrinKombiArt::STRIPES[1]);
    ASSERT_EQ(a->children().size(), 4u);  // four surfaces, four material changes
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(surface_of(a, i), surface_of(b, i));
        EXPECT_EQ(surface_of(a, i), surface_of(faded, i));
        EXPECT_NE(surface_of(a, i), surface_of(traffic, i));
        EXPECT_EQ(static_cast<MeshInstance*>(a->children()[i].get())->material,
                  static_cast<MeshInstance*>(other->children()[i].get())->material);
    }
    EXPECT_EQ(TovrinKombiArt::mesh_key(TovrinKombiArt::STRIPES[0], true), "3f6893/traffic");
    EXPECT_TRUE(static_cast<MeshInstance*>(a->children()[0].get())->cast_shadow);
    EXPECT_FALSE(static_cast<MeshInstance*>(traffic->children()[0].get())->cast_shadow);
    // The traffic form has no wheels: 48 quads and 6 nuts of 12 triangles for each of four wheels.
    const Model& parked = assets.kombis().meshes().at("3f6893");
    const Model& rolling = assets.kombis().meshes().at("3f6893/traffic");
    EXPECT_GT(triangles(parked), triangles(rolling));
}

// Seen from outside no face is culled: every triangle winds counter-clockwise around the
// normal it carries, and the surfaces around the body face away from its middle.
TEST(KombiArt, EveryTriangleFacesOutward) {
    TovrinAssets assets;
    const Model model = assets.kombis().build_mesh(TovrinKombiArt::STRIPES[2], true);
    ASSERT_EQ(model.size(), 4u);
    for (const auto& surface : model) {
        const Mesh& m = *surface.mesh;
        ASSERT_FALSE(m.indices.empty());
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                            c = m.positions[m.indices[t + 2]];
            const glm::vec3 winding = glm::cross(b - a, c - a);
            ASSERT_GT(glm::dot(winding, m.normals[m.indices[t]]), 0.0f) << m.name << " triangle " << t / 3;
        }
    }
    // The shell comes first: four bands of eight quads around the body, then the roof's fan.
    const Mesh& enamel = *model[0].mesh;
    for (std::size_t t = 0; t < (4 * 8 * 2 + 6) * 3; t += 3) {
        const glm::vec3 centroid =
            (enamel.positions[enamel.indices[t]] + enamel.positions[enamel.indices[t + 1]] +
             enamel.positions[enamel.indices[t + 2]]) / 3.0f;
        const glm::vec3 from_middle = centroid - glm::vec3(0.0f, 1.0f, 0.0f);
        EXPECT_GT(glm::dot(enamel.normals[enamel.indices[t]], from_middle), 0.0f) << "shell triangle " << t / 3;
    }
}

TEST(KombiArt, WheelsTouchTheRoadAtRest) {
    TovrinAssets assets;
    auto lowest = [](const Mesh& m) {
        float y = 1e9f;
        for (const auto& p : m.positions) y = std::min(y, p.y);
        return y;
    };
    const Model parked = assets.kombis().build_mesh(TovrinKombiArt::STRIPES[3], true);
    EXPECT_NEAR(lowest(*parked[1].mesh), 0.0f, 1e-6f);  // the tyres are fittings
    EXPECT_NEAR(parked[1].mesh->bounds().upper.y, 1.65f, 1e-6f);

    Node parent;
    Node* kombi = assets.kombis().instantiate_at(&parent, TovrinKombiArt::STRIPES[3], true);
    const std::vector<Node*> pivots = assets.kombis().rolling_wheels(kombi);
    ASSERT_EQ(pivots.size(), 4u);
    const float expected[4][2] = {{-1, -1.05f}, {-1, 1.03f}, {1, -1.05f}, {1, 1.03f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(pivots[i]->position.y, 0.286f);
        EXPECT_FLOAT_EQ(pivots[i]->position.z, expected[i][1]);
        auto* tyre = static_cast<MeshInstance*>(pivots[i]->children()[0].get());
        EXPECT_FALSE(tyre->cast_shadow);
        // At rest the tyre's lowest point is on the road; the side is in the mesh.
        const Bounds b = tyre->mesh->bounds();
        EXPECT_NEAR(b.lower.y + tyre->position.y + pivots[i]->position.y, 0.0f, 1e-6f);
        EXPECT_GT(b.centre().x * expected[i][0], 0.5f);
    }
    EXPECT_EQ(static_cast<MeshInstance*>(pivots[0]->children()[0].get())->mesh,
              static_cast<MeshInstance*>(pivots[1]->children()[0].get())->mesh);  // one wheel mesh a side
}

}  // namespace
}  // namespace solvane
