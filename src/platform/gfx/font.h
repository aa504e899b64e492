// A font at one weight: text shaped by HarfBuzz over FreeType (so kerning and ligatures hold),
// glyphs rendered as signed distances into the shared glyph atlas. Characters the main face
// lacks (★ ◆ ⚑ ↻ ▶ ‹ › …) are shaped with the fallback face.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gfx/glyph_atlas.h"
#include "platform/gfx/texture.h"

namespace solvane {

// One glyph placed in a line of text, in units of the line height, y up from the baseline.
struct GlyphQuad {
    glm::vec2 lower;
    glm::vec2 upper;
    glm::vec2 uv_lower;
    glm::vec2 uv_upper;
};

// A glyph's picture in the atlas, in ems, y up from the baseline at the pen position.
struct GlyphImage {
    glm::vec2 lower{0.0f}, upper{0.0f};
    glm::vec2 uv_lower{0.0f}, uv_upper{0.0f};
    bool drawn = false;
};

// One glyph of shaped text: its picture, the pen's advance and offset in ems, and the byte of
// the text it came from.
struct ShapedGlyph {
    std::uint32_t image = 0;  // Font::image
    float advance = 0.0f;
    glm::vec2 offset{0.0f};
    std::uint32_t byte = 0;
};

class Font {
public:
    // weight: 100–1000, clamped to what the face offers (variable faces) or ignored (static ones).
    // Empty with a message in `error` when the main face cannot be read; a missing fallback is only a loss of symbols.
    // Fonts given the same atlas share it; without one the font makes its own.
    static std::shared_ptr<Font> load(const std::string& path, float weight, const std::string& fallback_path,
                                      std::string& error, std::shared_ptr<GlyphAtlas> atlas = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Shapes one line (no '\n') and appends its glyphs; returns the line's advance in ems.
    float shape(std::string_view utf8, std::vector<ShapedGlyph>& out);
    const GlyphImage& image(std::uint32_t index) const { return images_[index]; }

    // Lays one or more lines ('\n') starting at the origin; returns the widest line's width.
    float layout(std::string_view utf8, std::vector<GlyphQuad>& out);
    const TextureRef& atlas() const { return atlas_->texture(); }
    const std::shared_ptr<GlyphAtlas>& glyph_atlas() const { return atlas_; }
    float weight() const { return weight_; }            // after clamping
    float line_height() const { return line_height_; }  // in ems: a label's height over its em
    float ascent() const { return ascent_; }            // in ems
    bool has_glyph(char32_t c) const;                   // in the main face or the fallback

private:
    struct Faces;
    Font();
    std::uint32_t image_of(int face, std::uint32_t glyph_index);

    std::unique_ptr<Faces> faces_;
    std::shared_ptr<GlyphAtlas> atlas_;
    std::vector<GlyphImage> images_;
    std::unordered_map<std::uint64_t, std::uint32_t> image_index_;
    std::vector<ShapedGlyph> scratch_;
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
