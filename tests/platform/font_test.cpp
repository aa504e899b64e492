/*
 * Checks text from bytes to drawn glyphs: decoding UTF-8, finding symbols in a second face,
 * applying a weight, and the signed distances stored in the glyph atlas. The tests that need a
 * face ask for its path first and stop there when it is empty. Those about ink lay out a letter
 * and then read the atlas, where a first channel above 128 counts as inside the outline.
 */
#include <gtest/gtest.h>

#include "platform/gfx/font.h"
#include "platform/window/asset_paths.h"
#include "support/needs.h"

namespace solvane {
namespace {

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
    EXPECT_EQ(decode_utf8("a★…"), std::u32string(U"a★…"));
    // The literal is split because a hex escape takes in every hex digit that follows, and "b" is
    // one. The stray byte becomes one U+FFFD and decoding goes on with the next byte.
    EXPECT_EQ(decode_utf8("\xff" "b"), std::u32string(U"\xfffd" U"b"));
    // These are the first two bytes of a three-byte character. Each byte of the broken sequence is
    // replaced on its own.
    EXPECT_EQ(decode_utf8("\xe2\x98"), std::u32string(U"\xfffd\xfffd"));
}

TEST(Font, SymbolsComeFromTheFallback) {
    const std::string path = font_file(FontFamily::NUNITO);
    if (path.empty()) SOLVANE_MISSING("fonts not installed");
    std::string error;
    auto font = Font::load(path, 800.0f, font_file(FontFamily::SYMBOLS), error);
    ASSERT_TRUE(font) << error;
    for (char32_t c : std::u32string(U"★◆⚑↻▶‹›…Aé")) EXPECT_TRUE(font->has_glyph(c)) << std::uint32_t(c);
    std::vector<GlyphQuad> quads;
    const float width = font->layout("★ ◆", quads);
    // The space moves the pen but has no quad, so three characters give two.
    EXPECT_EQ(quads.size(), 2u);
    EXPECT_GT(width, 0.5f);
}

TEST(Font, WeightIsClampedToTheAxis) {
    const std::string path = font_file(FontFamily::FREDOKA);
    if (path.empty()) SOLVANE_MISSING("fonts not installed");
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
        // Atlas pixels have four bytes, and the first one of each is tested.
        for (std::size_t i = 0; i < font.atlas()->pixels.size(); i += 4) count += font.atlas()->pixels[i] > 128;
        return count;
    };
    // The heavy letter must cover over a tenth more: 1000 pixels in the light one call for more
    // than 1100 here.
    EXPECT_GT(inside(*heavy), inside(*light) * 11 / 10);
}

TEST(Font, MissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(Font::load("/nonexistent/font.ttf", 400.0f, "", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace solvane

namespace solvane {
namespace {

// Pieces of ink in one glyph's signed distances: pixels inside the edge, joined sideways.
int inked_pieces(const Font& font, const GlyphQuad& q) {
    // The quad's corners run from 0 to 1 across the atlas, so multiplying by its size gives
    // pixels.
    const int size = GlyphAtlas::SIZE;
    const int x0 = int(q.uv_lower.x * size), y0 = int(q.uv_lower.y * size);
    const int x1 = int(q.uv_upper.x * size), y1 = int(q.uv_upper.y * size);
    const auto& px = font.atlas()->pixels;
    auto inside = [&](int x, int y) { return px[(std::size_t(y) * size + std::size_t(x)) * 4] > 128; };
    // Marks cover the glyph's rectangle only, hence the offsets by x0 and y0 when they are looked
    // up.
    std::vector<char> seen(std::size_t((x1 - x0) * (y1 - y0)), 0);
    int pieces = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!inside(x, y) || seen[std::size_t((y - y0) * (x1 - x0) + (x - x0))]) continue;
            ++pieces;
            std::vector<std::pair<int, int>> todo{{x, y}};
            while (!todo.empty()) {
                auto [cx, cy] = todo.back();
                todo.pop_back();
                // The bounds are tested before the pixel is read, which keeps the fill out of
                // neighbouring glyphs and inside the buffer.
                if (cx < x0 || cy < y0 || cx >= x1 || cy >= y1 || !inside(cx, cy)) continue;
                char& s = seen[std::size_t((cy - y0) * (x1 - x0) + (cx - x0))];
                // A pixel can be queued by several neighbours before it is visited, so it is
                // checked again here.
                if (s) continue;
                s = 1;
                todo.insert(todo.end(), {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}});
            }
        }
    return pieces;
}

TEST(Font, OverlappingStrokesStaySolid) {
    // Variable faces draw a "t" as a stem and a bar that overlap; their crossing must stay ink.
    const std::string path = font_file(FontFamily::FREDOKA);
    if (path.empty()) SOLVANE_MISSING("fonts not installed");
    std::string error;
    auto font = Font::load(path, 600.0f, "", error);
    ASSERT_TRUE(font) << error;
    // Each of these letters is one connected shape, with no separate dot as in an "i", so more
    // than one piece means a stroke was broken.
    for (const char* letter : {"t", "k", "f", "A", "x"}) {
        std::vector<GlyphQuad> quads;
        font->layout(letter, quads);
        ASSERT_EQ(quads.size(), 1u) << letter;
        EXPECT_EQ(inked_pieces(*font, quads[0]), 1) << letter;
    }
}

}  // namespace
}  // namespace solvane
