#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include <glm/geometric.hpp>

#include "gl_fixture.h"
#include "platform/gfx/shapes.h"

namespace solvane {
namespace {

using testing::draw;
using testing::gl;
using testing::HEIGHT;
using testing::Pixel;
using testing::pixel_at;
using testing::WIDTH;

constexpr RenderQuality SMOOTH{0.5f, true};

// Restores the full picture whatever a test leaves behind: the other render tests share the renderer.
struct RenderQualityTest : ::testing::Test {
    void TearDown() override {
        if (gl().renderer) gl().renderer->set_quality(RenderQuality{});
    }
};

// No sky, sun or fog: the picture shows only what the test puts in it, as it is.
void unlit(Scene& s) {
    s.environment.sky.enabled = false;
    s.environment.sun.enabled = false;
    s.environment.fog.enabled = false;
}

// A glossy ball on a floor under the sun with shadows, fog and a point light: every cost that
// the cheaper lighting leaves out or thins shows in it.
void lit_scene(Scene& s) {
    s.camera.position = {0.0f, 1.6f, 3.0f};
    s.camera.look_at({0, 0.4f, 0});
    s.environment.fog.enabled = true;
    s.environment.fog.start = 1.0f;
    s.environment.fog.end = 30.0f;
    auto glossy = std::make_shared<Material>();
    glossy->base_color = Color::hex(0x404040);  // dark, so that no light saturates it
    glossy->roughness = 0.2f;
    s.root.add<MeshInstance>(sphere_mesh(0.5f, 24, 12), glossy)->position.y = 0.6f;
    s.root.add<MeshInstance>(box_mesh({6, 0.1f, 6}), std::make_shared<Material>());
    s.environment.point.enabled = true;
    s.environment.point.position = {0.0f, 1.4f, 1.2f};
    s.environment.point.energy = 2.0f;
}

TEST_F(RenderQualityTest, FullQualityAfterSmoothDrawsTheSamePictureAsBefore) {
    SOLVANE_NEED_GL();
    Scene s;
    lit_scene(s);
    const auto sharp = draw(s);
    gl().renderer->set_quality(SMOOTH);
    const auto smooth = draw(s);
    EXPECT_EQ(gl().renderer->stats().scene_width, WIDTH / 2);
    EXPECT_EQ(gl().renderer->stats().scene_height, HEIGHT / 2);
    EXPECT_NE(smooth, sharp);
    gl().renderer->set_quality(RenderQuality{});
    EXPECT_EQ(draw(s), sharp);
    EXPECT_EQ(gl().renderer->stats().scene_width, WIDTH);
    EXPECT_EQ(gl().renderer->take_gl_error(), "");
}

TEST_F(RenderQualityTest, ASmallerPictureReachesTheScreenInTheSameColours) {
    SOLVANE_NEED_GL();
    // Scaled up from half the size, flat colours must come out as they do at full size: encoded
    // for the screen once, neither twice nor not at all. Dark colours show a slip most.
    for (std::uint32_t hex : {0x0a0a0aU, 0x2a4060U, 0x808080U, 0xf0e0c0U}) {
        SCOPED_TRACE(hex);
        Scene s;
        s.environment.sky.enabled = false;
        s.environment.background = Color::hex(hex);
        gl().renderer->set_quality(RenderQuality{});
        const Pixel sharp = pixel_at(draw(s), WIDTH / 2, HEIGHT / 2);
        gl().renderer->set_quality(SMOOTH);
        const Pixel smooth = pixel_at(draw(s), WIDTH / 2, HEIGHT / 2);
        EXPECT_NEAR(smooth.r, sharp.r, 1);
        EXPECT_NEAR(smooth.g, sharp.g, 1);
        EXPECT_NEAR(smooth.b, sharp.b, 1);
        EXPECT_NEAR(sharp.r, int(hex >> 16), 1);
    }
}

TEST_F(RenderQualityTest, AFrameHandedOverInPartsIsThePictureOfOneHandedOverWhole) {
    SOLVANE_NEED_GL();
    // Balls of their own looks (a draw each) with more triangles than a part holds, so that
    // the frame is split: each drawn after a split must still be lit, shadowed and hidden
    // behind the others as before.
    Scene s;
    lit_scene(s);
    const MeshRef ball = sphere_mesh(0.12f, 64, 32);
    ball->changed();  // a mesh that may change gets no coarse copies: every ball keeps all its triangles
    for (int i = 0; i < 24; ++i) {
        auto look = std::make_shared<Material>();
        look->roughness = 0.1f + 0.035f * float(i);
        s.root.add<MeshInstance>(ball, look)->position = {float(i % 6) * 0.3f - 0.75f, 0.15f + float(i / 6) * 0.25f,
                                                          0.8f - 0.1f * float(i % 3)};
    }
    const auto whole = draw(s);
    gl().renderer->set_quality(RenderQuality{1.0f, false, true});
    EXPECT_EQ(draw(s), whole);
    EXPECT_GT(gl().renderer->stats().triangles, 25000);  // three parts at least
    EXPECT_EQ(gl().renderer->take_gl_error(), "");
}

TEST_F(RenderQualityTest, CheapLightingLeavesOutThePointLightAndHighlights) {
    SOLVANE_NEED_GL();
    struct Case {
        const char* light;
        bool sun, point;
    };
    for (const Case& c : {Case{"point light", false, true}, Case{"sun highlight", true, false}}) {
        SCOPED_TRACE(c.light);
        Scene s;
        lit_scene(s);
        s.environment.fog.enabled = false;
        s.camera.look_at({0, 0.6f, 0});  // the middle of the picture faces the camera squarely
        s.environment.sun.enabled = c.sun;
        s.environment.sun.shadows = false;
        s.environment.sun.direction = s.camera.forward;  // the highlight faces the camera
        s.environment.point.enabled = c.point;
        s.environment.point.position = s.camera.position;
        // Full resolution, so that only the lighting differs.
        gl().renderer->set_quality(RenderQuality{1.0f, false});
        const auto full = pixel_at(draw(s), WIDTH / 2, HEIGHT / 2);
        gl().renderer->set_quality(RenderQuality{1.0f, true});
        const auto cheap = pixel_at(draw(s), WIDTH / 2, HEIGHT / 2);
        EXPECT_GT(full.r, cheap.r + 10);
        EXPECT_GT(cheap.r, 0);  // still lit by the ambient light
    }
}

TEST_F(RenderQualityTest, APaintedLineThinnerThanASmoothPixelStaysALine) {
    SOLVANE_NEED_GL();
    // A slanted white line a quarter of a Smooth pixel wide across a black board: sampled only
    // at the pixels' centres it would show in a few rows and leave the rest dark.
    Scene s;
    unlit(s);
    s.environment.background = Color::hex(0x000000);
    s.camera.position = {0.0f, 0.0f, 1.0f};
    s.camera.look_at({0.0f, 0.0f, 0.0f});
    auto source = std::make_shared<ShaderSource>();
    source->name = "thin line";
    source->fragment =
        "void main() { out_color = vec4(vec3(painted_line(abs(v_uv.x - 0.5), 0.004, 0.001, fwidth(v_uv.x))), 1.0); }\n";
    auto board = std::make_shared<Material>();
    board->shader = source;
    MeshInstance* plane = s.root.add<MeshInstance>(plane_mesh(), board);
    plane->scale = {2.0f, 2.0f, 1.0f};
    plane->rotation.z = 0.2f;
    gl().renderer->set_quality(SMOOTH);
    const auto pixels = draw(s);
    for (int y = HEIGHT / 4; y < HEIGHT * 3 / 4; ++y) {
        SCOPED_TRACE(y);
        int brightest = 0;
        for (int x = 0; x < WIDTH; ++x) brightest = std::max(brightest, pixel_at(pixels, x, y).r);
        EXPECT_GT(brightest, 40);
    }
}

TEST_F(RenderQualityTest, TheInterfaceKeepsEveryPixelWhenTheWorldIsScaled) {
    SOLVANE_NEED_GL();
    // A one-pixel line of the interface stays one crisp pixel while the world is drawn at half
    // the size and scaled up: it would be smeared over two if it went through the world's target.
    Scene s;
    unlit(s);
    s.environment.background = Color::hex(0x000000);
    DrawList layer;
    const int line_x = WIDTH / 2 + 1;
    layer.triangle({float(line_x), 0.0f}, {float(line_x + 1), 0.0f}, {float(line_x + 1), float(HEIGHT)},
                   glm::vec4(1.0f), glm::vec3(1.0f), 1.0f);
    layer.triangle({float(line_x), 0.0f}, {float(line_x + 1), float(HEIGHT)}, {float(line_x), float(HEIGHT)},
                   glm::vec4(1.0f), glm::vec3(1.0f), 1.0f);
    s.interface_layer = &layer;
    gl().renderer->set_quality(SMOOTH);
    const auto pixels = draw(s);
    for (int y : {1, HEIGHT / 2, HEIGHT - 2}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(pixel_at(pixels, line_x, y).r, 255);
        EXPECT_EQ(pixel_at(pixels, line_x - 1, y).r, 0);
        EXPECT_EQ(pixel_at(pixels, line_x + 1, y).r, 0);
    }
}

TEST_F(RenderQualityTest, GlancingTexturesFollowTheQualityOnceSent) {
    SOLVANE_NEED_GL();
    // Fine stripes on a floor seen almost edge on: sharpened along the view, they keep some
    // contrast far off; filtered plainly they blur to grey. The texture is sent at the first
    // frame, so a later change of quality must reach the copy the driver already holds.
    Scene s;
    unlit(s);
    s.camera.position = {0.0f, 0.25f, 2.0f};
    s.camera.look_at({0.0f, 0.0f, -6.0f});
    std::vector<std::uint8_t> stripes;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t v = (x / 2 + y / 2) % 2 ? 255 : 0;
            stripes.insert(stripes.end(), {v, v, v, 255});
        }
    auto floor = std::make_shared<Material>();
    floor->unshaded = true;
    floor->texture = Texture::from_rgba(64, 64, stripes);
    floor->uv_scale = {8.0f, 8.0f};
    MeshInstance* plane = s.root.add<MeshInstance>(plane_mesh(), floor);
    plane->rotation.x = -1.5707963f;
    plane->scale = {4.0f, 16.0f, 1.0f};
    plane->position.z = -6.0f;
    const auto sharpened = draw(s);
    RenderQuality plain;
    plain.anisotropy = 1.0f;
    gl().renderer->set_quality(plain);
    const auto blurred = draw(s);
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions && std::string(extensions).find("GL_EXT_texture_filter_anisotropic") != std::string::npos) {
        EXPECT_NE(blurred, sharpened);
    }
    gl().renderer->set_quality(RenderQuality{});
    EXPECT_EQ(draw(s), sharpened);
    EXPECT_EQ(gl().renderer->take_gl_error(), "");
}

// Where a point of the world shows in the test's picture.
glm::ivec2 pixel_of(const Camera& camera, const glm::vec3& at) {
    const glm::vec4 clip = camera.projection(float(WIDTH) / float(HEIGHT)) * camera.view() * glm::vec4(at, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {int((ndc.x + 1.0f) * 0.5f * float(WIDTH)), int((1.0f - ndc.y) * 0.5f * float(HEIGHT))};
}

TEST_F(RenderQualityTest, CheapLightingKeepsTheSunsLightShadeAndFogWhereTheFullLightingPutsThem) {
    SOLVANE_NEED_GL();
    // Without highlights or the point light, the two ways differ only in how softly the shadow's
    // edge is filtered, so away from edges they agree: on a sunlit floor, in a ball's shadow, on
    // the sunny back of a two-sided board seen from behind, and on floor half lost in the fog.
    Scene s;
    s.camera.position = {0.0f, 1.6f, 3.0f};
    s.camera.look_at({0.0f, 0.3f, -1.0f});
    s.environment.sky.enabled = false;
    s.environment.sun.direction = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));
    s.environment.fog.enabled = true;
    s.environment.fog.start = 5.0f;
    s.environment.fog.end = 30.0f;
    s.environment.fog.color = Color::hex(0x2040c0);
    auto matte = [](std::uint32_t hex, bool two_sided) {
        auto m = std::make_shared<Material>();
        m->base_color = Color::hex(hex);
        m->specular = false;
        m->two_sided = two_sided;
        return m;
    };
    s.root.add<MeshInstance>(box_mesh({40.0f, 0.1f, 200.0f}), matte(0xc8c0b0, false))->position.y = -0.05f;
    s.root.add<MeshInstance>(sphere_mesh(0.5f, 24, 12), matte(0x808080, false))->position = {0.0f, 0.6f, 0.0f};
    MeshInstance* board = s.root.add<MeshInstance>(plane_mesh(), matte(0xd04040, true));
    board->position = {-1.3f, 0.6f, 0.2f};
    board->rotation.y = 2.356f;  // its front faces away from the camera and the sun, its back toward both
    board->scale = glm::vec3(0.8f);
    struct Case {
        const char* where;
        glm::vec3 at;
    };
    const Case cases[] = {{"sunlit floor", {0.9f, 0.0f, 1.2f}},
                          {"floor in the ball's shadow", {0.6f, 0.0f, 0.0f}},
                          {"back of the board", {-1.3f, 0.6f, 0.2f}},
                          {"floor in the fog", {0.0f, 0.0f, -14.0f}}};
    gl().renderer->set_quality(RenderQuality{});
    const auto full = draw(s);
    gl().renderer->set_quality(RenderQuality{1.0f, true});
    const auto cheap = draw(s);
    const Pixel shade = pixel_at(full, pixel_of(s.camera, cases[1].at).x, pixel_of(s.camera, cases[1].at).y);
    const Pixel lit = pixel_at(full, pixel_of(s.camera, cases[0].at).x, pixel_of(s.camera, cases[0].at).y);
    EXPECT_GT(lit.r, shade.r + 30);  // the cases show what they are named for
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const glm::ivec2 px = pixel_of(s.camera, c.at);
        const Pixel a = pixel_at(full, px.x, px.y), b = pixel_at(cheap, px.x, px.y);
        EXPECT_NEAR(b.r, a.r, 6);
        EXPECT_NEAR(b.g, a.g, 6);
        EXPECT_NEAR(b.b, a.b, 6);
    }
}

}  // namespace
}  // namespace solvane
