#include <gtest/gtest.h>

#include "platform/gfx/font.h"
#include "platform/window/asset_paths.h"

namespace solvane {
namespace {

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
    EXPECT_EQ(decode_utf8("a★…"), std::u32string(U"a★…"));
    EXPECT_EQ(decode_utf8("\xff" "b"), std::u32string(U"\xfffd" U"b"));
    EXPECT_EQ(decode_utf8("\xe2\x98"), std::u32string(U"\xfffd\xfffd"));
}

TEST(Font, SymbolsComeFromTheFallback) {
    const std::string path = font_file(FontFamily::NUNITO);
    if (path.empty()) GTEST_SKIP() << "fonts not installed";
    std::string error;
    auto font = Font::load(path, 800.0f, font_file(FontFamily::SYMBOLS), error);
    ASSERT_TRUE(font) << error;
    for (char32_t c : std::u32string(U"★◆⚑↻▶‹›…Aé")) EXPECT_TRUE(font->has_glyph(c)) << std::uint32_t(c);
    std::vector<GlyphQuad> quads;
    const float width = font->layout("★ ◆", quads);
    EXPECT_EQ(quads.size(), 2u);
    EXPECT_GT(width, 0.5f);
}

TEST(Font, WeightIsClampedToTheAxis) {
    const std::string path = font_file(FontFamily::FREDOKA);
    if (path.empty()) GTEST_SKIP() << "fonts not installed";
    std::string error;
    auto heavy = Font::load(path, 750.0f, "", error);
    ASSERT_TRUE(heavy) << error;
    EXPECT_FLOAT_EQ(heavy->weight(), 700.0f);
    // A heavier weight fills more of the glyph: the weight really reaches the outlines.
    auto light = Font::load(path, 300.0f, "", error);
    ASSERT_TRUE(light) << error;
    auto inside = [](Font& font) {
        std::vector<GlyphQuad> quads;
        font.layout("m", quads);
        int count = 0;
        for (std::size_t i = 0; i < font.atlas()->pixels.size(); i += 4) count += font.atlas()->pixels[i] > 128;
        return count;
    };
    EXPECT_GT(inside(*heavy), inside(*light) * 11 / 10);
}

// Fredoka draws "H" as two stems and a crossbar that overlap; inside the letter the distance
// field must not mark where they overlap, or the outline shows as marks inside the letter.
TEST(Font, OverlappingContoursLeaveNoMarksInside) {
    const std::string path = font_file(FontFamily::FREDOKA);
    if (path.empty()) GTEST_SKIP() << "fonts not installed";
    std::string error;
    auto font = Font::load(path, 600.0f, "", error);
    ASSERT_TRUE(font) << error;
    std::vector<GlyphQuad> quads;
    font->layout("H", quads);
    ASSERT_EQ(quads.size(), 1u);
    const int x0 = int(quads[0].uv_lower.x * Font::ATLAS_SIZE), x1 = int(quads[0].uv_upper.x * Font::ATLAS_SIZE);
    const int y0 = int(quads[0].uv_lower.y * Font::ATLAS_SIZE), y1 = int(quads[0].uv_upper.y * Font::ATLAS_SIZE);
    int crossbar_rows = 0;
    for (int y = y0; y < y1; ++y) {
        int runs = 0;
        bool inside = false;
        for (int x = x0; x < x1; ++x) {
            const bool now = font->atlas()->pixels[(std::size_t(y) * Font::ATLAS_SIZE + std::size_t(x)) * 4] >= 128;
            runs += now && !inside;
            inside = now;
        }
        EXPECT_LE(runs, 2) << "row " << y - y0;
        crossbar_rows += runs == 1;
    }
    EXPECT_GT(crossbar_rows, 2);
}

TEST(Font, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(Font::load("/nonexistent/font.ttf", 400.0f, "", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace solvane
