// A text set in one font at one size: shaped once when it changes, broken into lines at word
// boundaries for a width (a word wider than the line is broken between letters), and drawn
// as distance-field glyphs with an optional outline.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/ui/painter.h"

namespace solvane::ui {

enum class TextAlign { LEFT, CENTER, RIGHT };

struct TextLook {
    Color fill = Color::hex(0xffffff);
    Color outline_color = Color::hex(0x000000);
    float outline_size = 0.0f;  // units; the outline reaches half of it beyond the letters
    TextAlign align = TextAlign::LEFT;
    bool wrap = true;
    bool ellipsis = false;  // without wrapping: a line too long for its box ends in "…"
};

class TextBlock {
public:
    // Shapes again only when something differs.
    void set(std::string_view text, const std::shared_ptr<Font>& font, float size);
    const std::string& text() const { return text_; }
    const std::shared_ptr<Font>& font() const { return font_; }
    float size() const { return size_; }

    float width();  // of the widest line, unwrapped
    float line_height() const;
    float height(float width, bool wrap);
    int line_count(float width, bool wrap);
    // Draws the lines centred vertically in `r`.
    void draw(Painter& painter, const Rect& r, const TextLook& look, float shift_x = 0.0f);

    // One-line texts (fields): the pen position before a byte, and the byte nearest a position.
    float x_of_byte(std::size_t byte);
    std::size_t byte_at(float x);

private:
    struct Line {
        std::uint32_t first = 0, end = 0;
        float width = 0.0f;  // units, trailing spaces left out
    };
    void shape();
    void wrap_to(float width, bool wrap);
    void put(Painter& painter, const ShapedGlyph& glyph, float x, float baseline, const glm::vec4& fill,
             const glm::vec4& edge, float outline);
    bool is_space(std::uint32_t glyph) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    float size_ = 0.0f;
    std::vector<ShapedGlyph> glyphs_;
    std::vector<ShapedGlyph> ellipsis_;  // "…" in the font, shaped with the text
    float ellipsis_width_ = 0.0f;
    std::vector<std::uint32_t> paragraph_ends_;  // glyph index where each paragraph ends
    std::vector<Line> lines_;
    float wrapped_width_ = -1.0f;
    bool wrapped_ = false;
    bool lines_valid_ = false;
    float widest_ = 0.0f;
};

}  // namespace solvane::ui
