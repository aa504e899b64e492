#include "platform/gfx/font.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H

namespace solvane {

char32_t next_code_point(std::string_view s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + std::size_t(length) > s.size()) {
        ++i;
        return 0xfffd;
    }
    char32_t code = length == 1 ? c : c & (0x3f >> (length - 1));
    for (int k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((next >> 6) != 2) {
            ++i;
            return 0xfffd;
        }
        code = (code << 6) | (next & 0x3f);
    }
    i += std::size_t(length);
    return code;
}

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) out.push_back(next_code_point(s, i));
    return out;
}

namespace {

// Sets the weight axis of a variable face; returns the weight in effect.
float set_weight(FT_Library library, FT_Face face, float weight) {
    FT_MM_Var* mm = nullptr;
    if (!(face->face_flags & FT_FACE_FLAG_MULTIPLE_MASTERS) || FT_Get_MM_Var(face, &mm) != 0) return weight;
    std::vector<FT_Fixed> coords(mm->num_axis);
    float used = weight;
    for (FT_UInt a = 0; a < mm->num_axis; ++a) {
        const FT_Var_Axis& axis = mm->axis[a];
        coords[a] = axis.def;
        if (axis.tag == FT_MAKE_TAG('w', 'g', 'h', 't')) {
            // FreeType clamps silently and then reports the unclamped value: clamp here and know it.
            used = std::clamp(weight, float(axis.minimum) / 65536.0f, float(axis.maximum) / 65536.0f);
            coords[a] = FT_Fixed(used * 65536.0f);
        }
    }
    FT_Set_Var_Design_Coordinates(face, mm->num_axis, coords.data());
    FT_Done_MM_Var(library, mm);
    return used;
}

}  // namespace

struct Font::Faces {
    FT_Library library = nullptr;
    FT_Face main = nullptr;
    FT_Face fallback = nullptr;
    ~Faces() {
        if (fallback) FT_Done_Face(fallback);
        if (main) FT_Done_Face(main);
        if (library) FT_Done_FreeType(library);
    }
};

Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path, float weight, const std::string& fallback_path,
                                 std::string& error) {
    std::shared_ptr<Font> font(new Font());
    font->faces_ = std::make_unique<Faces>();
    Faces& f = *font->faces_;
    if (FT_Init_FreeType(&f.library) != 0) {
        error = "FreeType did not start";
        return nullptr;
    }
    if (FT_New_Face(f.library, path.c_str(), 0, &f.main) != 0) {
        error = "cannot read font " + path;
        return nullptr;
    }
    FT_Set_Pixel_Sizes(f.main, 0, GLYPH_PIXELS);
    font->weight_ = set_weight(f.library, f.main, weight);
    if (!fallback_path.empty() && FT_New_Face(f.library, fallback_path.c_str(), 0, &f.fallback) == 0) {
        FT_Set_Pixel_Sizes(f.fallback, 0, GLYPH_PIXELS);
        set_weight(f.library, f.fallback, weight);
    }
    const float em = float(f.main->units_per_EM > 0 ? f.main->units_per_EM : 1000);
    font->ascent_ = float(f.main->ascender) / em;
    font->line_height_ = std::max(float(f.main->height) / em, 1.0f);
    font->atlas_ = Texture::from_rgba(ATLAS_SIZE, ATLAS_SIZE,
                                      std::vector<std::uint8_t>(std::size_t(ATLAS_SIZE) * ATLAS_SIZE * 4, 0));
    font->atlas_->srgb = false;
    font->atlas_->mipmaps = false;
    font->atlas_->repeat = false;
    return font;
}

bool Font::has_glyph(char32_t c) const {
    return FT_Get_Char_Index(faces_->main, c) != 0 || (faces_->fallback && FT_Get_Char_Index(faces_->fallback, c) != 0);
}

const Font::Glyph& Font::glyph(char32_t c) {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    FT_Face face = faces_->main;
    FT_UInt index = FT_Get_Char_Index(face, c);
    if (index == 0 && faces_->fallback && FT_Get_Char_Index(faces_->fallback, c) != 0) {
        face = faces_->fallback;
        index = FT_Get_Char_Index(face, c);
    }
    const float em = float(GLYPH_PIXELS);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
        g.advance = float(face->glyph->advance.x) / 64.0f / em;
        // Coverage first, distances from that: variable faces draw strokes as overlapping contours,
        // which the outline distance renderer would hollow out where they cross.
        if (face->glyph->outline.n_points > 0 && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) == 0) {
            const FT_Bitmap& bm = face->glyph->bitmap;
            const int w = int(bm.width), h = int(bm.rows);
            if (shelf_x_ + w + 1 > ATLAS_SIZE) {
                shelf_x_ = 1;
                shelf_y_ += shelf_height_ + 1;
                shelf_height_ = 0;
            }
            if (w > 0 && h > 0 && shelf_y_ + h + 1 <= ATLAS_SIZE) {
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const std::uint8_t v = bm.buffer[y * bm.pitch + x];
                        std::uint8_t* px = &atlas_->pixels[(std::size_t(shelf_y_ + y) * ATLAS_SIZE + std::size_t(shelf_x_ + x)) * 4];
                        px[0] = px[1] = px[2] = v;
                        px[3] = 255;
                    }
                const float left = float(face->glyph->bitmap_left), top = float(face->glyph->bitmap_top);
                g.lower = {left / em, (top - float(h)) / em};
                g.upper = {(left + float(w)) / em, top / em};
                g.uv_lower = {float(shelf_x_) / ATLAS_SIZE, float(shelf_y_) / ATLAS_SIZE};
                g.uv_upper = {float(shelf_x_ + w) / ATLAS_SIZE, float(shelf_y_ + h) / ATLAS_SIZE};
                g.drawn = true;
                shelf_x_ += w + 1;
                shelf_height_ = std::max(shelf_height_, h);
                atlas_->changed();
            }
        }
    }
    return glyphs_.emplace(c, g).first->second;
}

float Font::layout(std::string_view utf8, std::vector<GlyphQuad>& out) {
    const float scale = 1.0f / line_height_;  // quads in line heights
    float x = 0.0f, widest = 0.0f, baseline = -ascent_;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = next_code_point(utf8, i);
        if (c == '\n') {
            widest = std::max(widest, x);
            x = 0.0f;
            baseline -= line_height_;
            continue;
        }
        const Glyph& g = glyph(c);
        if (g.drawn)
            out.push_back(GlyphQuad{glm::vec2(x + g.lower.x, baseline + g.lower.y) * scale,
                                    glm::vec2(x + g.upper.x, baseline + g.upper.y) * scale, g.uv_lower, g.uv_upper});
        x += g.advance;
    }
    return std::max(widest, x) * scale;
}

}  // namespace solvane
