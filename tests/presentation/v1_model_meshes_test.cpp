/*
 * Builds meshes, materials and scene nodes through V1Models and checks their sizes, settings and
 * sharing. A test first makes a TovrinArt and then the V1Models that uses it, so refs are compared
 * within one instance. Parts go through make() and trees through model_tree(). Both hang their
 * nodes under a parent supplied by the test and draw on the same primitives and paints that the
 * earlier tests check directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "presentation/world/art.h"
#include "presentation/world/v1_models.h"

namespace solvane {
namespace {

constexpr float PI = 3.14159265358979f;

// Compares axis by axis, so a failure names the axis. The tolerance absorbs float rounding, since
// the sine and cosine of a rounded PI / 2 are not exactly 1 and 0.
void expect_near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(V1ModelMeshes, PrimitiveShapesAndSizes) {
    TovrinArt art;
    V1Models models(art);
    struct Case {
        const char* type;
        std::vector<double> args;
        std::size_t triangles;
        glm::vec3 upper;
        glm::vec3 lower;  // the mirror of `upper` unless set
    };
    // Corners start on the z axis and follow every 36 degrees, so none lies on the x axis. The
    // nearest are at 72 and 108 degrees, which gives sin 72° = 0.951 and not 1.
    const float ten = std::sin(2 * PI / 10 * 2);  // ten sides: the widest point across x
    // A sphere has one triangle per segment in each of its two pole rows and two in the others: 10
    // segments and 6 rows give 10 * 10 = 100. Counts that are too small are raised, so a sphere
    // asked for 2 by 1 is built as 4 by 3 and a cylinder with 2 sides gets 3. The three-sided
    // cylinder needs its own lower corner, because its z runs from 0.2 to -0.1. An unknown type
    // falls back to a ten-sided cylinder with both caps.
    for (const Case& c : std::vector<Case>{
             {"box", {}, 12, {0.5f, 0.5f, 0.5f}, {}},
             {"boxGeometry", {2, 1, 0.5}, 12, {0.5f, 0.5f, 0.5f}, {}},  // its arguments scale the node instead
             {"plane", {}, 2, {0.5f, 0.5f, 0.0f}, {}},
             {"ball", {}, 10 * (2 * 6 - 2), {ten, 1.0f, 1.0f}, {}},
             {"octahedronGeometry", {0.7}, 8, {0.7f, 0.7f, 0.7f}, {}},
             {"sphereGeometry", {0.5, 2, 1}, 4 * (2 * 3 - 2), {0.5f * std::sin(PI / 3), 0.5f, 0.5f * std::sin(PI / 3)}, {}},
             {"cylinderGeometry", {0.2, 0.2, 0.5, 2}, 3 * 2 + 3 + 3, {0.2f * std::sin(2 * PI / 3), 0.25f, 0.2f},
              {-0.2f * std::sin(2 * PI / 3), -0.25f, -0.1f}},
             {"cylinderGeometry", {0.31, 0.17, 0.36, 14}, 14 * 2 + 14 + 14, {0.31f * std::sin(2 * PI / 14 * 3), 0.18f, 0.31f}, {}},
             {"cone", {}, 10 * 2 + 10, {ten, 0.5f, 1.0f}, {}},
             {"roof", {}, 4 + 2, {1.0f, 0.5f, 1.0f}, {}},
             {"anything else", {}, 10 * 2 + 10 + 10, {ten, 0.5f, 1.0f}, {}},
         }) {
        SCOPED_TRACE(c.type);
        const MeshRef mesh = models.primitive(c.type, c.args);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->triangle_count(), c.triangles);
        const Bounds b = mesh->bounds();
        expect_near(b.upper, c.upper, 2e-3f);
        // Zero can mean "unset" because every shape here is centred, so no real lower corner lies
        // at the origin.
        expect_near(b.lower, c.lower == glm::vec3(0.0f) ? -c.upper : c.lower, 2e-3f);
    }
}

// Image rows run from the top, so a sign reads upright: its top edge shows the first row.
TEST(V1ModelMeshes, PlaneShowsItsTextureUpright) {
    TovrinArt art;
    V1Models models(art);
    const MeshRef plane = models.primitive("plane");
    for (std::size_t i = 0; i < plane->positions.size(); ++i) {
        EXPECT_FLOAT_EQ(plane->uvs[i].x, plane->positions[i].x + 0.5f);
        // At the top edge y is 0.5 and v is 0, the first image row. At the bottom edge y is -0.5
        // and v is 1.
        EXPECT_FLOAT_EQ(plane->uvs[i].y, 0.5f - plane->positions[i].y);
    }
}

TEST(V1ModelMeshes, PrimitivesAreSharedByTypeAndArguments) {
    TovrinArt art;
    V1Models models(art);
    EXPECT_EQ(models.primitive("roof"), models.primitive("roof"));
    EXPECT_EQ(models.primitive("cylinderGeometry", {0.2, 0.2, 0.5, 12}),
              models.primitive("cylinderGeometry", {0.2, 0.2, 0.5, 12}));
    // Only the third argument differs, so the arguments must take part in the lookup along with
    // the type.
    EXPECT_NE(models.primitive("cylinderGeometry", {0.2, 0.2, 0.5, 12}),
              models.primitive("cylinderGeometry", {0.2, 0.2, 0.6, 12}));
    EXPECT_NE(models.primitive("cone"), models.primitive("roof"));
}

TEST(V1ModelMeshes, PaintDefaultsCapsAndSharing) {
    TovrinArt art;
    V1Models models(art);
    const Color wall = Color::hex(0xe2c35d);
    const MaterialRef plain = models.paint(wall);
    EXPECT_EQ(plain, models.paint(wall, V1PaintOptions{}));
    EXPECT_FLOAT_EQ(plain->roughness, 0.85f);
    EXPECT_FLOAT_EQ(plain->metalness, 0.0f);
    // The default emissive intensity is 0.18, but without an emissive colour it has no effect and
    // the energy stays 0.
    EXPECT_FLOAT_EQ(plain->emission_energy, 0.0f);
    EXPECT_FALSE(plain->transparent());
    EXPECT_EQ(plain->base_color, wall);

    V1PaintOptions rough;
    rough.roughness = 0.4;
    EXPECT_NE(models.paint(wall, rough), plain);
    EXPECT_FLOAT_EQ(models.paint(wall, rough)->roughness, 0.4f);

    V1PaintOptions metal;
    metal.metalness = 0.9;
    EXPECT_FLOAT_EQ(models.paint(wall, metal)->metalness, 0.28f);

    V1PaintOptions glow;
    glow.emissive = "#ffb63a";
    // The energy is 0.38 times the intensity, here 0.0684. Raising the intensity to 1.0 must give
    // 0.38, so the material made for the old intensity may not be handed out again.
    EXPECT_FLOAT_EQ(models.paint(wall, glow)->emission_energy, 0.38f * 0.18f);
    glow.emissive_intensity = 1.0;
    EXPECT_FLOAT_EQ(models.paint(wall, glow)->emission_energy, 0.38f);
    EXPECT_EQ(models.paint(wall, glow)->emission, Color::hex(0xffb63a));

    V1PaintOptions see_through;
    see_through.transparent = true;
    const MaterialRef glass = models.paint(wall, see_through);
    EXPECT_TRUE(glass->transparent());
    EXPECT_TRUE(glass->two_sided);
    // The default opacity becomes the alpha only when transparent is set. The plain material above
    // kept the wall colour unchanged.
    EXPECT_FLOAT_EQ(glass->base_color.a, 0.5f);
}

TEST(V1ModelMeshes, ShapesTurnInXyzOrderAndCastShadowsOnlyWhenAsked) {
    TovrinArt art;
    V1Models models(art);
    V1Part part;
    part.form = V1Part::Form::SHAPE;
    part.type = "box";
    part.color = "#aabbcc";
    part.position = {1, 2, 3};
    part.scale = {2, 1, 1};
    part.rotation = Vec3{PI / 2, PI / 2, 0};
    Node root;
    MeshInstance* shadowless = models.make(&root, part);
    part.casts_shadow = true;
    MeshInstance* shadowed = models.make(&root, part);
    ASSERT_TRUE(shadowless && shadowed);
    EXPECT_FALSE(shadowless->cast_shadow);
    EXPECT_TRUE(shadowed->cast_shadow);
    EXPECT_EQ(shadowless->mesh, models.primitive("box"));
    EXPECT_EQ(shadowless->material, shadowed->material);  // one material per colour and options
    // Rx · Ry: +x is turned about y to −z first, then about x up to +y (the other order gives −z).
    const glm::vec4 x_axis = shadowless->local_matrix() * glm::vec4(1, 0, 0, 0);
    // The length is 2 because the x scale is applied before the turns. The fourth component of the
    // vector is 0, which keeps the part's position out of the result.
    expect_near(glm::vec3(x_axis), {0, 2, 0});
    expect_near(glm::vec3(shadowless->local_matrix()[3]), {1, 2, 3});

    part.paint = V1PaintOptions{};
    part.paint->roughness = 0.4;
    EXPECT_NE(models.make(&root, part)->material, shadowed->material);
    part.form = V1Part::Form::NONE;
    EXPECT_EQ(models.make(&root, part), nullptr);
    // Three calls made a node. The part of form NONE returned null and must not leave an empty
    // child behind.
    EXPECT_EQ(root.children().size(), 3u);
}

TEST(V1ModelMeshes, PanelsShowSignsAndTheFlag) {
    TovrinArt art;
    V1Models models(art);
    V1Part sign;
    sign.form = V1Part::Form::PANEL;
    sign.sign_text = "PHONE REPAIRS";
    sign.scale = {5, 0.6, 1};
    sign.rotation = Vec3{0, PI / 2, 0};
    sign.casts_shadow = true;  // panels never cast shadows
    Node root;
    MeshInstance* board = models.make(&root, sign);
    EXPECT_EQ(board->mesh, models.primitive("plane"));
    EXPECT_FALSE(board->cast_shadow);
    EXPECT_EQ(board->rotation_order, EulerOrder::XYZ);
    const MaterialRef& m = board->material;
    // Case and punctuation do not matter here: all three spellings reduce to the key
    // phone_repairs, so they share one material.
    EXPECT_EQ(m, models.sign_material("Phone Repairs"));
    EXPECT_EQ(m, models.sign_material("PHONE-REPAIRS"));
    EXPECT_NE(m, models.sign_material("TUCK SHOP"));
    EXPECT_TRUE(m->two_sided);
    EXPECT_TRUE(m->emission_from_texture);
    EXPECT_EQ(m->emission, Color::hex(0xffffff));
    EXPECT_FLOAT_EQ(m->emission_energy, 0.12f);
    ASSERT_TRUE(m->texture);  // sign_phone_repairs.png, made by the build
    EXPECT_EQ(m->texture->height, 128);

    // The copy still carries the sign text, so this also shows that the flag takes precedence over
    // the text.
    V1Part flag = sign;
    flag.flag = true;
    EXPECT_EQ(models.make(&root, flag)->material, models.flag_material());
    EXPECT_TRUE(models.flag_material()->two_sided);
    ASSERT_TRUE(models.flag_material()->texture);
}

TEST(V1ModelMeshes, TextureMaterialsAreFreshCopies) {
    TovrinArt art;
    V1Models models(art);
    // Each call gives a separate material, so tiling one surface three times along y leaves the
    // other at 1. Only the image behind them is shared.
    const MaterialRef a = models.texture_material("road-handheld", {1, 3, 1});
    const MaterialRef b = models.texture_material("road-handheld");
    EXPECT_NE(a, b);
    EXPECT_EQ(a->texture, b->texture);  // the image is loaded once
    ASSERT_TRUE(a->texture);
    EXPECT_FLOAT_EQ(a->roughness, 0.9f);
    EXPECT_FLOAT_EQ(a->uv_scale.y, 3.0f);
    EXPECT_FLOAT_EQ(b->uv_scale.y, 1.0f);
    // A missing image is reported and the material still comes, untextured.
    const std::size_t before = models.problems().size();
    EXPECT_FALSE(models.texture_material("no-such-texture")->texture);
    EXPECT_FALSE(models.texture_material("no-such-texture")->texture);
    // The image was asked for twice, but the count of problems grows by one.
    EXPECT_EQ(models.problems().size(), before + 1);
}

TEST(V1ModelMeshes, ModelTrees) {
    TovrinArt art;
    V1Models models(art);
    V1ModelNode box;
    box.is_mesh = true;
    box.geometry = "boxGeometry";
    box.args = {2, 1, 0.5};
    box.scale = {1, 2, 1};
    box.rotation = Vec3{PI / 2, PI / 2, 0};
    box.color = "#112233";
    V1ModelNode group;
    group.position = {0, 1, 0};
    group.scale = {3, 3, 3};
    // The group takes a copy of the box, so the box must be filled in before this line.
    group.children = {box};
    Node root;
    Node* pivot = models.model_tree(&root, group);
    ASSERT_EQ(pivot->children().size(), 1u);
    expect_near(pivot->position, {0, 1, 0});
    expect_near(pivot->scale, {3, 3, 3});
    EXPECT_EQ(pivot->kind(), Node::Kind::GROUP);
    auto* mesh = static_cast<MeshInstance*>(pivot->children()[0].get());
    // The geometry arguments are multiplied into the node's scale: 2 * 1, 1 * 2 and 0.5 * 1. The
    // group's factor of 3 stays on the pivot and reaches the mesh through the parent, so
    // multiplying it in here would apply it twice.
    expect_near(mesh->scale, {2, 2, 0.5f});
    // Parts use XYZ instead. The same two angles give another orientation in each order, so a
    // rotation cannot be moved between a part and a tree unchanged.
    EXPECT_EQ(mesh->rotation_order, EulerOrder::YXZ);  // the scene's usual order
    EXPECT_FALSE(mesh->cast_shadow);
    EXPECT_EQ(mesh->material, models.paint(Color::hex(0x112233)));
}

}  // namespace
}  // namespace solvane
