/*
 * Draws a small interface tree over an empty black scene and reads the picture back to check
 * single pixels. The tree's draw list is handed to the scene by pointer, so the tree has to
 * outlive the draw. Panel, label and image lie apart, which lets a colour at a chosen spot be
 * traced to one of them.
 */
#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "platform/ui/containers.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/tree.h"
#include "platform/window/asset_paths.h"
#include "support/needs.h"

namespace solvane::ui {
namespace {

using testing::gl;
using testing::HEIGHT;
using testing::pixel_at;
using testing::WIDTH;

TEST(UiRender, BoxesTextAndImagesDrawOverThePictureInFewCalls) {
    SOLVANE_NEED_GL();
    const std::string path = font_file(FontFamily::NUNITO);
    if (path.empty()) SOLVANE_MISSING("fonts not installed");
    std::string error;
    auto atlas = std::make_shared<GlyphAtlas>();
    auto font = Font::load(path, 750.0f, "", error, atlas);
    ASSERT_TRUE(font) << error;
    Tree tree;
    tree.atlas = atlas;
    tree.resize(WIDTH, HEIGHT);
    // Multiplying by k lets the positions below be given in pixels, whatever the scale of the test
    // picture.
    const float k = 1.0f / tree.scale();  // units of one pixel
    auto* panel = tree.root().add<Panel>();
    panel->anchors = {};
    panel->offsets = {4 * k, 4 * k, 40 * k, 40 * k};
    panel->style.fill = Color::hex(0xff0000);
    panel->style.border_color = Color::hex(0x0000ff);
    panel->style.border = {3 * k, 3 * k, 3 * k, 3 * k};
    panel->style.radius = 6 * k;
    auto* text = tree.root().add<Label>("Hi", font, 20 * k);
    text->anchors = {};
    text->offsets = {42 * k, 0, 64 * k, 30 * k};
    auto* picture = tree.root().add<Image>(Texture::from_rgba(1, 1, {0, 255, 0, 255}));
    picture->anchors = {};
    picture->offsets = {44 * k, 32 * k, 60 * k, 46 * k};
    picture->texture->srgb = false;
    Scene s;
    s.environment.sky.enabled = false;
    s.environment.sun.enabled = false;
    s.environment.background = Color::hex(0x000000);
    s.interface_layer = &tree.draw();
    const auto pixels = testing::draw(s);
    EXPECT_EQ(gl().renderer->take_gl_error(), "");
    EXPECT_GT(pixel_at(pixels, 22, 22).r, 250);  // fill
    EXPECT_GT(pixel_at(pixels, 22, 5).b, 200);   // border
    // This pixel is inside the panel's box, but its centre is about 7.8 from the corner arc's
    // centre at 10,10, beyond the radius of 6.
    EXPECT_LT(pixel_at(pixels, 4, 4).r + pixel_at(pixels, 4, 4).b, 40);  // rounded-off corner
    EXPECT_GT(pixel_at(pixels, 52, 40).g, 250);  // image
    // The counted area starts right of the panel and ends above the image, so red there comes from
    // the letters.
    int lettering = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 42; x < WIDTH; ++x) lettering += pixel_at(pixels, x, y).r > 200;
    EXPECT_GT(lettering, 10);
    EXPECT_LE(gl().renderer->stats().interface_draw_calls, 2);
}

}  // namespace
}  // namespace solvane::ui
