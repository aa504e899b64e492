// A font at one weight, rendered by FreeType into signed-distance glyphs on a shared atlas.
// Characters the main face lacks (★ ◆ ⚑ ↻ ▶ ‹ › …) come from the fallback face.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gfx/texture.h"

namespace solvane {

// One glyph placed in a line of text, in units of the line height, y up from the baseline.
struct GlyphQuad {
    glm::vec2 lower;
    glm::vec2 upper;
    glm::vec2 uv_lower;
    glm::vec2 uv_upper;
};

class Font {
public:
    static constexpr int ATLAS_SIZE = 1024;
    static constexpr int GLYPH_PIXELS = 40;  // rendered size of one em
    static constexpr int SPREAD = 6;         // pixels of distance on each side of an edge

    // weight: 100–1000, clamped to what the face offers (variable faces) or ignored (static ones).
    // Empty with a message in `error` when the main face cannot be read; a missing fallback is only a loss of symbols.
    static std::shared_ptr<Font> load(const std::string& path, float weight, const std::string& fallback_path,
                                      std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Lays one or more lines ('\n') starting at the origin; returns the widest line's width.
    float layout(std::string_view utf8, std::vector<GlyphQuad>& out);
    const TextureRef& atlas() const { return atlas_; }
    float weight() const { return weight_; }  // after clamping
    float line_height() const { return line_height_; }  // in ems: a label's height over its em
    bool has_glyph(char32_t c) const;         // in the main face or the fallback

private:
    struct Glyph {
        glm::vec2 lower, upper, uv_lower, uv_upper;
        float advance = 0.0f;
        bool drawn = false;
    };
    struct Faces;
    Font();
    const Glyph& glyph(char32_t c);

    std::unique_ptr<Faces> faces_;
    TextureRef atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    int shelf_x_ = 1, shelf_y_ = 1, shelf_height_ = 0;
    float weight_ = 400.0f;
    float line_height_ = 1.2f;  // in ems
    float ascent_ = 0.9f;
};

// The `height` of a label (one line) whose em is `font_pixels` pixels of `units_per_pixel`
// world units each; without a font, the em alone.
inline float label_line_height(const Font* font, double font_pixels, double units_per_pixel) {
    return float(font_pixels * units_per_pixel) * (font ? font->line_height() : 1.0f);
}

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decode_utf8(std::string_view text);
// The code point at byte `i`, moving `i` past it.
char32_t next_code_point(std::string_view text, std::size_t& i);

}  // namespace solvane
