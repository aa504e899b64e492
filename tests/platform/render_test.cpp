#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <glm/trigonometric.hpp>

#include "gl_fixture.h"
#include "platform/gfx/font.h"
#include "platform/gfx/shapes.h"
#include "platform/gfx/texture.h"
#include "platform/window/asset_paths.h"
#include "support/needs.h"

namespace solvane {
namespace {

using testing::draw;
using testing::gl;
using testing::HEIGHT;
using testing::pixel_at;
using testing::WIDTH;

MaterialRef flat(Color c) {
    auto m = std::make_shared<Material>();
    m->base_color = c;
    m->unshaded = true;
    return m;
}

// A quiet scene: no sky, no lights, a known background, the camera 3 m back on +z.
void plain(Scene& s) {
    s.environment.sky.enabled = false;
    s.environment.sun.enabled = false;
    s.environment.background = Color::hex(0x102030);
    s.camera.position = {0, 0, 3};
    s.camera.look_at({0, 0, 0});
}

void expect_near(testing::Pixel p, std::uint32_t rgb, int tolerance = 2) {
    EXPECT_NEAR(p.r, int((rgb >> 16) & 0xff), tolerance);
    EXPECT_NEAR(p.g, int((rgb >> 8) & 0xff), tolerance);
    EXPECT_NEAR(p.b, int(rgb & 0xff), tolerance);
}

TEST(Render, UnshadedColourReachesTheScreenUnchanged) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    s.root.add<MeshInstance>(box_mesh(), flat(Color::hex(0xff8977)));
    const auto pixels = draw(s);
    EXPECT_EQ(gl().renderer->take_gl_error(), "");
    expect_near(pixel_at(pixels, WIDTH / 2, HEIGHT / 2), 0xff8977);  // sRGB in, linear inside, sRGB out
    expect_near(pixel_at(pixels, 1, 1), 0x102030);
}

TEST(Render, SameSceneTwiceGivesTheSamePicture) {
    SOLVANE_NEED_GL();
    Scene s;
    s.camera.position = {2, 3, 4};
    s.camera.look_at({0, 0, 0});
    s.environment.fog.enabled = true;
    s.root.add<MeshInstance>(sphere_mesh(0.5f, 12, 6), std::make_shared<Material>())->position.y = 0.6f;
    s.root.add<MeshInstance>(box_mesh({6, 0.1f, 6}), std::make_shared<Material>());
    const auto first = draw(s);
    const auto second = draw(s);
    EXPECT_EQ(first, second);
}

TEST(Render, CoplanarSurfacesDrawInTheTreesOrderWhereverTheyLieInMemory) {
    SOLVANE_NEED_GL();
    // Two planes in one place: the first in the tree is drawn first and keeps the pixels, so
    // the picture does not depend on which material the allocator placed lower.
    for (bool red_made_first : {true, false}) {
        SCOPED_TRACE(red_made_first);
        MaterialRef red, green;
        (red_made_first ? red : green) = flat(Color::hex(red_made_first ? 0xff0000 : 0x00ff00));
        (red_made_first ? green : red) = flat(Color::hex(red_made_first ? 0x00ff00 : 0xff0000));
        Scene s;
        plain(s);
        s.root.add<MeshInstance>(plane_mesh(), red)->scale = glm::vec3(2.0f);
        s.root.add<MeshInstance>(plane_mesh(), green)->scale = glm::vec3(2.0f);
        expect_near(pixel_at(draw(s), WIDTH / 2, HEIGHT / 2), 0xff0000);
    }
}

TEST(Render, MirroredPlaneStaysVisible) {
    SOLVANE_NEED_GL();
    // A one-sided plane facing the camera, mirrored in x: its winding turns round, so
    // without the front-face flip it would be culled away.
    for (float sx : {1.0f, -1.0f}) {
        SCOPED_TRACE(sx);
        Scene s;
        plain(s);
        auto* plane = s.root.add<MeshInstance>(plane_mesh(), flat(Color::hex(0x63ebf4)));
        plane->scale = {sx * 2.0f, 2.0f, 1.0f};
        expect_near(pixel_at(draw(s), WIDTH / 2, HEIGHT / 2), 0x63ebf4);
    }
}

TEST(Render, MeshesWithBadIndicesDrawNothing) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    auto broken = plane_mesh();
    broken->indices[2] = 99;  // past the four vertices
    s.root.add<MeshInstance>(broken, flat(Color::hex(0x63ebf4)))->scale = glm::vec3(2.0f);
    expect_near(pixel_at(draw(s), WIDTH / 2, HEIGHT / 2), 0x102030);
    EXPECT_EQ(gl().renderer->stats().objects, 0);
    EXPECT_EQ(gl().renderer->take_gl_error(), "");
}

TEST(Render, BackFacesAreCulled) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    auto* plane = s.root.add<MeshInstance>(plane_mesh(), flat(Color::hex(0x63ebf4)));
    plane->rotation.y = 3.14159f;  // turned away from the camera
    expect_near(pixel_at(draw(s), WIDTH / 2, HEIGHT / 2), 0x102030);
}

TEST(Render, ShadowFallsBesideALitBox) {
    SOLVANE_NEED_GL();
    // Light at 45° toward +x: a box 1 m up throws its shadow 1 m to +x on the ground.
    // From 8 m straight above, one metre on the ground is about 5.2 pixels.
    Scene s;
    s.environment.sky.enabled = false;
    s.environment.sun.direction = {1, -1, 0};
    s.environment.sun.shadow_distance = 12.0f;
    s.camera.position = {0.0f, 8.0f, 0.01f};
    s.camera.look_at({0, 0, 0});
    s.root.add<MeshInstance>(box_mesh({12, 0.1f, 12}), std::make_shared<Material>())->position.y = -0.05f;
    auto* caster = s.root.add<MeshInstance>(box_mesh({0.6f, 0.6f, 0.6f}), std::make_shared<Material>());
    caster->position = {0.0f, 1.0f, 0.0f};
    const auto pixels = draw(s);
    const auto shadowed = pixel_at(pixels, WIDTH / 2 + 5, HEIGHT / 2), lit = pixel_at(pixels, WIDTH / 2 - 8, HEIGHT / 2);
    EXPECT_GT(lit.r, shadowed.r + 30);
    caster->cast_shadow = false;
    EXPECT_NEAR(pixel_at(draw(s), WIDTH / 2 + 5, HEIGHT / 2).r, lit.r, 3);
    // Toward −z the shadow lies up the picture (the camera's up is −z when it looks straight down).
    caster->cast_shadow = true;
    s.environment.sun.direction = {0, -1, -1};
    const auto ahead = draw(s);
    EXPECT_GT(pixel_at(ahead, WIDTH / 2, HEIGHT / 2 + 8).r, pixel_at(ahead, WIDTH / 2, HEIGHT / 2 - 5).r + 30);
}

TEST(Render, ShadowTouchesTheFootOfALowSlab) {
    SOLVANE_NEED_GL();
    // A slab 10 cm high on the ground, light at 45° toward +x: its shadow is a 10 cm strip along
    // its +x edge. A depth bias of a few decimetres would lose it, as it lost the runner's soles.
    Scene s;
    s.environment.sky.enabled = false;
    s.environment.sun.direction = {1, -1, 0};
    s.environment.sun.shadow_distance = 12.0f;
    s.camera.position = {0.0f, 2.0f, 0.01f};
    s.camera.look_at({0, 0, 0});
    auto grey = std::make_shared<Material>();
    grey->base_color = Color::hex(0x808080);
    s.root.add<MeshInstance>(box_mesh({12, 0.1f, 12}), grey)->position.y = -0.05f;
    s.root.add<MeshInstance>(box_mesh({0.6f, 0.1f, 0.6f}), grey)->position.y = 0.05f;
    const auto pixels = draw(s);
    // About 21 pixels to the metre: pixel centres 0.36 m out on +x, inside the strip, and
    // 0.41 m out on −x, on lit ground past the slab.
    EXPECT_GT(pixel_at(pixels, WIDTH / 2 - 9, HEIGHT / 2).r, pixel_at(pixels, WIDTH / 2 + 7, HEIGHT / 2).r + 30);
}

TEST(Render, ShadowCastersOfOneMeshShareADrawWhateverTheirColours) {
    SOLVANE_NEED_GL();
    Scene s;
    s.camera.position = {0, 4, 4};
    s.camera.look_at({0, 0, 0});
    const MeshRef mesh = box_mesh({0.2f, 0.2f, 0.2f});
    for (int i = 0; i < 12; ++i) {
        auto material = std::make_shared<Material>();
        material->base_color = Color{0.05f * float(i), 0.5f, 0.5f, 1.0f};
        s.root.add<MeshInstance>(mesh, material)->position = {-1.2f + 0.2f * float(i), 0.1f, 0.0f};
    }
    draw(s);
    const int with_shadows = gl().renderer->stats().draw_calls;
    s.environment.sun.shadows = false;
    draw(s);
    EXPECT_EQ(with_shadows, gl().renderer->stats().draw_calls + 1);
}

TEST(Render, RepeatsOfOneMeshAndMaterialShareADraw) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    const MeshRef mesh = box_mesh({0.1f, 0.1f, 0.1f});
    const MaterialRef material = flat(Color::hex(0xe4fb91));
    for (int i = 0; i < 40; ++i) s.root.add<MeshInstance>(mesh, material)->position = {-1.0f + 0.05f * float(i), 0, 0};
    auto* batch = s.root.add<Batch>();
    batch->mesh = mesh;
    batch->material = flat(Color::hex(0xffffff));
    for (int i = 0; i < 30; ++i) batch->transforms.push_back(glm::mat4(1.0f));
    batch->colors.assign(30, Color::hex(0xffc465));
    draw(s);
    const FrameStats st = gl().renderer->stats();
    EXPECT_EQ(st.objects, 70);
    EXPECT_EQ(st.batches, 1);  // the batch's material draws as the others' but for its colour
    EXPECT_LE(st.draw_calls, 2);  // one batch and the picture's way to the screen
}

TEST(Render, MaterialsThatDifferOnlyInColourShareADrawAndKeepTheirColours) {
    SOLVANE_NEED_GL();
    struct Case {
        const char* green_differs_in;
        void (*change)(Material&);
        bool shared;
    };
    const Case cases[] = {
        {"colour alone", [](Material&) {}, true},
        {"specular", [](Material& m) { m.specular = false; }, false},
        {"sides", [](Material& m) { m.two_sided = true; }, false},
        {"a white texture", [](Material& m) { m.texture = Texture::from_rgba(1, 1, {255, 255, 255, 255}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.green_differs_in);
        Scene s;
        plain(s);
        const MeshRef mesh = box_mesh({1, 1, 0.1f});
        const MaterialRef green = flat(Color::hex(0x00ff00));
        c.change(*green);
        s.root.add<MeshInstance>(mesh, flat(Color::hex(0xff0000)))->position.x = -0.6f;
        s.root.add<MeshInstance>(mesh, green)->position.x = 0.6f;
        const auto pixels = draw(s);
        EXPECT_EQ(gl().renderer->stats().batches, c.shared ? 1 : 0);
        expect_near(pixel_at(pixels, WIDTH / 2 - 10, HEIGHT / 2), 0xff0000);
        expect_near(pixel_at(pixels, WIDTH / 2 + 10, HEIGHT / 2), 0x00ff00);
    }
}

// A thin box bound wholly to the second joint, so that a copy reading another's row or column
// of joints shows it.
MeshRef posed_box() {
    const MeshRef mesh = box_mesh({0.8f, 0.8f, 0.1f});
    mesh->joints.assign(mesh->positions.size(), glm::u16vec4(1, 0, 0, 0));
    mesh->weights.assign(mesh->positions.size(), glm::vec4(1, 0, 0, 0));
    return mesh;
}

// The pose of a posed box that moves it `x` across.
std::shared_ptr<std::vector<glm::mat4>> moved_across(float x) {
    return std::make_shared<std::vector<glm::mat4>>(
        std::vector<glm::mat4>{glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), {x, 0, 0})});
}

TEST(Render, PosedCopiesOfOneMeshShareADrawEachInItsOwnPose) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    const MeshRef mesh = posed_box();
    const MaterialRef material = flat(Color::hex(0x63ebf4));
    for (float x : {-0.6f, 0.6f}) s.root.add<MeshInstance>(mesh, material)->joint_matrices = moved_across(x);
    const auto pixels = draw(s);
    EXPECT_EQ(gl().renderer->stats().batches, 1);
    expect_near(pixel_at(pixels, WIDTH / 2 - 10, HEIGHT / 2), 0x63ebf4);
    expect_near(pixel_at(pixels, WIDTH / 2 + 10, HEIGHT / 2), 0x63ebf4);
    expect_near(pixel_at(pixels, WIDTH / 2, HEIGHT / 2), 0x102030);
}

TEST(Render, CopiesDrawnNearestFirstKeepTheirOwnPoseAndColour) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    const MeshRef mesh = posed_box();
    struct Figure {
        std::uint32_t colour;
        float x, z;  // the pose moves it across, its node away from the camera
    };
    // The first in the tree stands farther, so the two change places in the draw.
    for (const Figure& f : {Figure{0xff0000, -0.6f, -0.5f}, Figure{0x00ff00, 0.6f, 0.0f}}) {
        auto* figure = s.root.add<MeshInstance>(mesh, flat(Color::hex(f.colour)));
        figure->position.z = f.z;
        figure->joint_matrices = moved_across(f.x);
    }
    const auto pixels = draw(s);
    EXPECT_EQ(gl().renderer->stats().batches, 1);
    expect_near(pixel_at(pixels, WIDTH / 2 - 9, HEIGHT / 2), 0xff0000);
    expect_near(pixel_at(pixels, WIDTH / 2 + 10, HEIGHT / 2), 0x00ff00);
}

TEST(Render, BatchColoursTintEachCopy) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    auto* batch = s.root.add<Batch>();
    batch->mesh = box_mesh({1, 1, 0.1f});
    batch->material = flat(Color::hex(0xffffff));
    batch->transforms = {glm::translate(glm::mat4(1.0f), {-0.6f, 0, 0}), glm::translate(glm::mat4(1.0f), {0.6f, 0, 0})};
    batch->colors = {Color::hex(0xff0000), Color::hex(0x00ff00)};
    const auto pixels = draw(s);
    expect_near(pixel_at(pixels, WIDTH / 2 - 10, HEIGHT / 2), 0xff0000);
    expect_near(pixel_at(pixels, WIDTH / 2 + 10, HEIGHT / 2), 0x00ff00);
    batch->colors[1] = Color::hex(0x63ebf4);  // a colour changed after the first draw shows at the next
    expect_near(pixel_at(draw(s), WIDTH / 2 + 10, HEIGHT / 2), 0x63ebf4);
}

TEST(Render, ObjectsOutOfViewAreCulled) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    s.root.add<MeshInstance>(box_mesh(), flat(Color::hex(0xffffff)))->position = {0, 0, 10};  // behind the camera
    s.root.add<MeshInstance>(box_mesh(), flat(Color::hex(0xffffff)))->position = {40, 0, 0};
    s.root.add<MeshInstance>(box_mesh(), flat(Color::hex(0xffffff)));
    draw(s);
    EXPECT_EQ(gl().renderer->stats().culled, 2);
    EXPECT_EQ(gl().renderer->stats().objects, 1);
}

TEST(Render, ShaderMaterialReadsNamedUniforms) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    auto source = std::make_shared<ShaderSource>();
    source->name = "tinted";
    source->fragment = "uniform vec4 tint;\nvoid main() { out_color = vec4(tint.rgb, 1.0); }\n";
    auto m = std::make_shared<Material>();
    m->shader = source;
    m->uniforms["tint"] = Color::hex(0xb288ff);
    s.root.add<MeshInstance>(box_mesh(), m);
    expect_near(pixel_at(draw(s), WIDTH / 2, HEIGHT / 2), 0xb288ff);
}

TEST(Render, BrokenShaderIsReportedAndSkipped) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    auto source = std::make_shared<ShaderSource>();
    source->name = "broken";
    source->fragment = "void main() { out_color = nonsense; }\n";
    auto m = std::make_shared<Material>();
    m->shader = source;
    s.root.add<MeshInstance>(box_mesh(), m);
    expect_near(pixel_at(draw(s), WIDTH / 2, HEIGHT / 2), 0x102030);
    ASSERT_FALSE(gl().renderer->problems().empty());
    EXPECT_NE(gl().renderer->problems().back().find("broken"), std::string::npos);
    EXPECT_EQ(gl().renderer->take_gl_error(), "");
}

TEST(Render, FullscreenPassRunsOnlyWhileVisible) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    auto source = std::make_shared<ShaderSource>();
    source->name = "invert";
    source->fragment = "void main() { out_color = vec4(1.0 - texture(scene_color, screen_uv).rgb, 1.0); }\n";
    FullscreenPass pass;
    pass.material = std::make_shared<Material>();
    pass.material->shader = source;
    s.passes.push_back(&pass);
    pass.visible = false;
    const auto before = draw(s);
    pass.visible = true;
    const auto after = draw(s);
    expect_near(pixel_at(before, 3, 3), 0x102030);
    EXPECT_GT(pixel_at(after, 3, 3).r, 200);
}

// The labels' face with `fallback` behind it; none where the fonts are not installed, and a
// failure of the test where the face is there but does not load.
std::shared_ptr<Font> label_font(const std::string& fallback) {
    const std::string path = font_file(FontFamily::FREDOKA);
    if (path.empty()) return nullptr;
    std::string error;
    auto font = Font::load(path, 600.0f, fallback, error);
    EXPECT_TRUE(font) << error;
    return font;
}

TEST(Render, LabelsDrawText) {
    SOLVANE_NEED_GL();
    const auto font = label_font(font_file(FontFamily::SYMBOLS));
    if (!font) SOLVANE_MISSING("fonts not installed");
    Scene s;
    plain(s);
    auto* label = s.root.add<Label>();
    label->font = font;
    label->text = "★ 12";
    label->height = 1.2f;
    label->color = Color::hex(0xffffff);
    const auto pixels = draw(s);
    int bright = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) bright += pixel_at(pixels, x, y).r > 200 ? 1 : 0;
    EXPECT_GT(bright, 20);
    EXPECT_EQ(gl().renderer->take_gl_error(), "");
}

// Screen labels come with the frame: the next frame, given none, shows none of them.
TEST(Render, ScreenLabelsShowOnlyInTheFrameGivenThem) {
    SOLVANE_NEED_GL();
    const auto font = label_font("");
    if (!font) SOLVANE_MISSING("fonts not installed");
    Scene s;
    plain(s);
    Label overlay;
    overlay.font = font;
    overlay.text = "88";
    overlay.position = {4.0f, 4.0f, 0.0f};
    overlay.height = 24.0f;
    overlay.color = Color::hex(0xffffff);
    const auto bare = draw(s);
    gl().renderer->render(s, WIDTH, HEIGHT, 0.0, {&overlay});
    EXPECT_NE(gl().renderer->read_pixels(WIDTH, HEIGHT), bare);
    EXPECT_EQ(draw(s), bare);
}

// The columns in which a label's bright letters show: first and last, or -1 when none do.
std::pair<int, int> bright_columns(const std::vector<std::uint8_t>& pixels) {
    int first = -1, last = -1;
    for (int x = 0; x < WIDTH; ++x)
        for (int y = 0; y < HEIGHT; ++y)
            if (pixel_at(pixels, x, y).r > 200) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST(Render, AWorldLabelNearTheEdgeShowsWhole) {
    SOLVANE_NEED_GL();
    const auto font = label_font("");
    if (!font) SOLVANE_MISSING("fonts not installed");
    Scene s;
    plain(s);
    auto* label = s.root.add<Label>();
    label->font = font;
    label->text = "One sip?";
    label->height = 0.5f;
    label->color = Color::hex(0xffffff);
    const auto [first, last] = bright_columns(draw(s));
    ASSERT_GE(first, 0);
    const int width = last - first;
    // The view is about 4.6 m wide at the label: at x = ±2.1 its anchor is just inside an edge.
    for (const float x : {-2.1f, 2.1f}) {
        SCOPED_TRACE(x);
        label->position.x = x;
        const auto [edge_first, edge_last] = bright_columns(draw(s));
        EXPECT_GE(edge_first, 1);
        EXPECT_LE(edge_last, WIDTH - 2);
        EXPECT_NEAR(edge_last - edge_first, width, 2);
    }
    // An anchor off screen leaves the label where it is, partly out of view.
    label->position.x = 2.6f;
    const auto [cut_first, cut_last] = bright_columns(draw(s));
    EXPECT_LT(cut_last - cut_first, width - 4);
}

}  // namespace
}  // namespace solvane

namespace solvane {
namespace {

// A checked ground a metre per repeat, its far edge just under the horizon, the horizon passed
// through the middle of a pixel row: the pixels of that row lie outside the ground but are
// shaded with it, and get coordinates from a point near infinity. Drawing this once took a
// software driver minutes, filtering the image over that whole footprint.
TEST(Render, GroundReachingToTheHorizonDrawsAndFadesToItsImagesAverage) {
    SOLVANE_NEED_GL();
    std::vector<std::uint8_t> checks;
    constexpr int SIDE = 64;
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            const std::uint8_t v = ((x / 8 + y / 8) % 2) ? 0xff : 0x00;
            checks.insert(checks.end(), {v, v, v, 0xff});
        }
    auto ground = flat(Color::hex(0xffffff));
    ground->texture = Texture::from_rgba(SIDE, SIDE, std::move(checks));
    ground->uv_scale = {200.0f, 100.0f};
    constexpr int HORIZON_ROW = 24;
    // How far below the middle of the row the horizon runs, in pixels.
    for (const float below : {0.0f, 1e-6f, 1e-5f, 1e-4f, 1e-3f}) {
        SCOPED_TRACE(below);
        Scene s;
        plain(s);
        s.camera.position = {0.0f, 0.5f, 0.0f};
        const float horizon_ndc = 1.0f - 2.0f * (float(HORIZON_ROW) + 0.5f + below) / float(HEIGHT);
        const float rise = -horizon_ndc * std::tan(glm::radians(s.camera.fov_y_degrees / 2.0f));
        s.camera.look_at(s.camera.position + glm::vec3(0.0f, rise, -1.0f));
        auto* plane = s.root.add<MeshInstance>(plane_mesh(), ground);
        plane->rotation.x = -3.14159265f / 2.0f;  // laid flat, facing up
        plane->position = {0.0f, 0.0f, -50.0f};
        plane->scale = {200.0f, 100.0f, 1.0f};
        const auto pixels = draw(s);
        EXPECT_EQ(gl().renderer->take_gl_error(), "");
        expect_near(pixel_at(pixels, WIDTH / 2, HORIZON_ROW - 2), 0x102030);  // the sky above
        // Past a few repeats a pixel shows the average, half the light: no holes, no single texel.
        expect_near(pixel_at(pixels, WIDTH / 2, HORIZON_ROW + 2), 0xbcbcbc, 8);
        int dark = 0, light = 0;  // near the camera the checks stay sharp
        for (int x = 0; x < WIDTH; ++x) {
            const int r = pixel_at(pixels, x, HEIGHT - 1).r;
            dark += r < 60;
            light += r > 200;
        }
        EXPECT_GT(dark, 8);
        EXPECT_GT(light, 8);
    }
}

TEST(Render, MultisampledPictureKeepsColoursAndSmoothsEdges) {
    SOLVANE_NEED_GL();
    std::string error;
    auto smooth = Renderer::create(error, 4);
    ASSERT_TRUE(smooth) << error;
    Scene s;
    s.environment.sky.enabled = false;
    s.environment.sun.enabled = false;
    s.environment.background = Color::hex(0x000000);
    s.camera.position = {0, 0, 3};
    s.camera.look_at({0, 0, 0});
    auto m = std::make_shared<Material>();
    m->base_color = Color::hex(0xffffff);
    m->unshaded = true;
    s.root.add<MeshInstance>(box_mesh({1.3f, 1.3f, 0.1f}), m)->rotation.z = 0.4f;  // slanted edges
    smooth->render(s, testing::WIDTH, testing::HEIGHT);
    const auto pixels = smooth->read_pixels(testing::WIDTH, testing::HEIGHT);
    EXPECT_EQ(smooth->take_gl_error(), "");
    EXPECT_GT(testing::pixel_at(pixels, testing::WIDTH / 2, testing::HEIGHT / 2).r, 250);
    int between = 0;  // partly covered edge pixels, neither black nor white
    for (int y = 0; y < testing::HEIGHT; ++y)
        for (int x = 0; x < testing::WIDTH; ++x) {
            const int r = testing::pixel_at(pixels, x, y).r;
            between += r > 20 && r < 235;
        }
    EXPECT_GT(between, 20);
}

}  // namespace
}  // namespace solvane

namespace solvane {
namespace {

// A white unshaded square showing a one-pixel image, so both a mesh and a texture are drawn.
MeshInstance* textured_square(Scene& s) {
    auto m = flat(Color::hex(0xffffff));
    m->texture = Texture::from_rgba(1, 1, {0xff, 0x89, 0x77, 0xff});
    return s.root.add<MeshInstance>(box_mesh({1.5f, 1.5f, 0.1f}), m);
}

// The GL names a gone renderer freed are handed out again to the next one: a copy kept
// anywhere but in the renderer would now name someone else's object.
TEST(Render, MeshesAndTexturesDrawInEachRendererThatComes) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    textured_square(s);
    for (int round = 0; round < 3; ++round) {
        std::string error;
        auto renderer = Renderer::create(error);
        ASSERT_TRUE(renderer) << error;
        renderer->render(s, WIDTH, HEIGHT);
        const auto pixels = renderer->read_pixels(WIDTH, HEIGHT);
        EXPECT_EQ(renderer->take_gl_error(), "") << "round " << round;
        expect_near(pixel_at(pixels, WIDTH / 2, HEIGHT / 2), 0xff8977);
        expect_near(pixel_at(pixels, 1, 1), 0x102030);
    }
}

TEST(Render, DroppedGpuCopiesAreSentAgainOnTheNextDraw) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    textured_square(s);
    draw(s);
    const int draw_calls = gl().renderer->stats().draw_calls;
    gl().renderer->drop_gpu_resources();
    const auto pixels = draw(s);
    EXPECT_EQ(gl().renderer->take_gl_error(), "");
    expect_near(pixel_at(pixels, WIDTH / 2, HEIGHT / 2), 0xff8977);
    EXPECT_EQ(gl().renderer->stats().gpu_meshes, 1);  // nothing from before the drop is left
    EXPECT_EQ(gl().renderer->stats().gpu_textures, 1);
    EXPECT_EQ(gl().renderer->stats().draw_calls, draw_calls);
}

TEST(Render, CopiesOfMeshesThatAreGoneAreFreed) {
    SOLVANE_NEED_GL();
    Scene s;
    plain(s);
    auto kept = box_mesh();
    s.root.add<MeshInstance>(kept, flat(Color::hex(0x63ebf4)));
    draw(s);
    int with_both = 0;
    {
        Scene both;
        plain(both);
        both.root.add<MeshInstance>(kept, flat(Color::hex(0x63ebf4)));
        textured_square(both);
        draw(both);
        with_both = gl().renderer->stats().gpu_meshes;
    }
    draw(s);
    EXPECT_EQ(gl().renderer->stats().gpu_meshes, with_both - 1);
    EXPECT_EQ(gl().renderer->take_gl_error(), "");
}

}  // namespace
}  // namespace solvane
