/*
 * Checks colour parsing, blending and sRGB conversion against values worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/gfx/color.h"

namespace solvane {
namespace {

TEST(Color, Parse) {
    struct Case { const char* text; bool ok; float r, g, b, a; };
    // The leading # is optional and hex digits may be in either case. Six digits give full alpha,
    // eight carry their own (80 is 128 of 255), and the three-digit short form is refused.
    for (const Case& c : {Case{"#ff8000", true, 1.0f, 128 / 255.0f, 0.0f, 1.0f}, {"63EBF4", true, 0x63 / 255.0f, 0xeb / 255.0f, 0xf4 / 255.0f, 1.0f},
                          {"#00000080", true, 0, 0, 0, 128 / 255.0f}, {"#fff", false, 0, 0, 0, 0}, {"#gg0000", false, 0, 0, 0, 0},
                          {"", false, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.text);
        const auto parsed = Color::parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_FLOAT_EQ(parsed->r, c.r);
        EXPECT_FLOAT_EQ(parsed->g, c.g);
        EXPECT_FLOAT_EQ(parsed->b, c.b);
        EXPECT_FLOAT_EQ(parsed->a, c.a);
    }
}

TEST(Color, LightenDarkenMixKeepAlpha) {
    const Color c{0.2f, 0.4f, 0.8f, 0.5f};
    // Lightening moves towards white, 0.2 + 0.8 * 0.5 = 0.6; darkening scales down, 0.4 * 0.75 =
    // 0.3.
    const Color light = c.lightened(0.5f), dark = c.darkened(0.25f), mixed = c.mixed(Color{1, 0, 0, 1}, 0.5f);
    EXPECT_FLOAT_EQ(light.r, 0.6f);
    EXPECT_FLOAT_EQ(light.b, 0.9f);
    EXPECT_FLOAT_EQ(dark.g, 0.3f);
    EXPECT_FLOAT_EQ(mixed.r, 0.6f);
    EXPECT_FLOAT_EQ(mixed.g, 0.2f);
    for (const Color& x : {light, dark, mixed}) EXPECT_FLOAT_EQ(x.a, 0.5f);
}

TEST(Color, SrgbRoundTrip) {
    for (int v = 0; v <= 255; ++v) {
        const float c = float(v) / 255.0f;
        EXPECT_NEAR(linear_to_srgb(srgb_to_linear(c)), c, 1e-5f);
    }
    // A known value is needed as well, since two functions that changed nothing would pass the
    // round trip.
    EXPECT_NEAR(srgb_to_linear(0.5f), 0.2140f, 1e-4f);
}

}  // namespace
}  // namespace solvane
