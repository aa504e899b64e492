/*
 * Loads a main and an optional fallback face, shapes text with them and places each glyph's
 * distance picture in an atlas the first time it is needed. Shaping cuts a line into runs by face,
 * has HarfBuzz position each run and turns the glyph numbers into indices of stored pictures;
 * layout places those line by line as quads. FreeType's faces and the shaping buffer are changed
 * by these calls, as are the picture list and scratch space, so one font cannot serve two threads
 * at once.
 */
#include "platform/gfx/font.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_MULTIPLE_MASTERS_H
#include <hb-ft.h>
#include <hb.h>

namespace solvane {

// The caller must keep `i` inside the text. It always moves on by at least one byte, so loops over
// damaged text still end.
char32_t next_code_point(std::string_view s, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits of the first byte give the length; 0 marks a stray continuation byte or an
    // invalid lead.
    const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + std::size_t(length) > s.size()) {
        ++i;
        return 0xfffd;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for lengths 2, 3 and 4. E2 98 85
    // starts with 2, then becomes 0x98 and finally U+2605.
    char32_t code = length == 1 ? c : c & (0x3f >> (length - 1));
    for (int k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(s[i + std::size_t(k)]);
        // Only the lead byte is skipped, so a valid character that begins inside the broken
        // sequence is still read.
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

constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_NO_HINTING;  // distance glyphs are scaled freely: no pixel grid

// Sets the weight axis of a variable face; returns the weight in effect.
float set_weight(FT_Library library, FT_Face face, float weight) {
    FT_MM_Var* mm = nullptr;
    if (!(face->face_flags & FT_FACE_FLAG_MULTIPLE_MASTERS) || FT_Get_MM_Var(face, &mm) != 0) return weight;
    std::vector<FT_Fixed> coords(mm->num_axis);
    float used = weight;
    for (FT_UInt a = 0; a < mm->num_axis; ++a) {
        const FT_Var_Axis& axis = mm->axis[a];
        // Axes other than weight stay at the face's default; all of them must be passed together.
        coords[a] = axis.def;
        if (axis.tag == FT_MAKE_TAG('w', 'g', 'h', 't')) {
            // FreeType clamps silently and then reports the unclamped value: clamp here and know it.
            used = std::clamp(weight, float(axis.minimum) / 65536.0f, float(axis.maximum) / 65536.0f);
            // Axis values are 16.16 fixed point, so weight 400 is stored as 400 times 65536.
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
    FT_Face face[2] = {nullptr, nullptr};  // main, fallback
    hb_font_t* shaper[2] = {nullptr, nullptr};
    hb_buffer_t* buffer = nullptr;
    // Goes from dependents to what they rest on: shapers hold their faces, and closing the library
    // would free the faces too. The null checks let a load that failed halfway clean up through
    // here.
    ~Faces() {
        if (buffer) hb_buffer_destroy(buffer);
        for (int i = 1; i >= 0; --i) {
            if (shaper[i]) hb_font_destroy(shaper[i]);
            if (face[i]) FT_Done_Face(face[i]);
        }
        if (library) FT_Done_FreeType(library);
    }
    // Which face draws a character: the main one unless only the fallback has it.
    int face_for(char32_t c) const {
        // Glyph index 0 means the face lacks the character. Control characters stay with the main
        // face, as does a character neither face has, which then shows that face's missing glyph.
        if (!face[1] || c < 0x20 || FT_Get_Char_Index(face[0], c) != 0) return 0;
        return FT_Get_Char_Index(face[1], c) != 0 ? 1 : 0;
    }
};

Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path, float weight, const std::string& fallback_path,
                                 std::string& error, std::shared_ptr<GlyphAtlas> atlas) {
    std::shared_ptr<Font> font(new Font());
    font->faces_ = std::make_unique<Faces>();
    Faces& f = *font->faces_;
    if (FT_Init_FreeType(&f.library) != 0) {
        error = "FreeType did not start";
        return nullptr;
    }
    // Set before any glyph is rendered, so that the distances in the bitmaps reach as far as the
    // atlas expects.
    FT_UInt spread = GlyphAtlas::SPREAD;
    FT_Property_Set(f.library, "bsdf", "spread", &spread);
    if (FT_New_Face(f.library, path.c_str(), 0, &f.face[0]) != 0) {
        error = "cannot read font " + path;
        return nullptr;
    }
    if (!fallback_path.empty() && FT_New_Face(f.library, fallback_path.c_str(), 0, &f.face[1]) != 0) f.face[1] = nullptr;
    for (int i = 0; i < 2; ++i) {
        if (!f.face[i]) continue;
        FT_Set_Pixel_Sizes(f.face[i], 0, GlyphAtlas::EM_PIXELS);
        // Size and weight come before the shaper is made, as it takes its scale and advances from
        // the face. The weight reported later is the main face's.
        const float used = set_weight(f.library, f.face[i], weight);
        if (i == 0) font->weight_ = used;
        f.shaper[i] = hb_ft_font_create_referenced(f.face[i]);
        hb_ft_font_set_load_flags(f.shaper[i], LOAD_FLAGS);
        hb_ft_font_changed(f.shaper[i]);  // kerning and advances of the weight just set
    }
    f.buffer = hb_buffer_create();
    const FT_Face main = f.face[0];
    // Face metrics are in font units; dividing by units per em gives ems, so an ascender of 900 at
    // 1000 units is 0.9.
    const float em = float(main->units_per_EM > 0 ? main->units_per_EM : 1000);
    font->ascent_ = float(main->ascender) / em;
    font->line_height_ = std::max(float(main->height) / em, 1.0f);
    font->atlas_ = atlas ? std::move(atlas) : std::make_shared<GlyphAtlas>();
    return font;
}

bool Font::has_glyph(char32_t c) const {
    return FT_Get_Char_Index(faces_->face[0], c) != 0 ||
           (faces_->face[1] && FT_Get_Char_Index(faces_->face[1], c) != 0);
}

std::uint32_t Font::image_of(int face_number, std::uint32_t glyph_index) {
    // The face goes in the upper 32 bits, because the same glyph number means different glyphs in
    // the two faces.
    const std::uint64_t key = (std::uint64_t(face_number) << 32) | glyph_index;
    auto it = image_index_.find(key);
    if (it != image_index_.end()) return it->second;
    GlyphImage g;
    FT_Face face = faces_->face[face_number];
    const float em = float(GlyphAtlas::EM_PIXELS);
    // Coverage first, distances from that: variable faces draw strokes as overlapping contours,
    // which the outline distance renderer would hollow out where they cross.
    if (FT_Load_Glyph(face, glyph_index, LOAD_FLAGS) == 0 && face->glyph->outline.n_points > 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0 && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        const int w = int(bm.width), h = int(bm.rows);
        if (atlas_->place(bm.buffer, w, h, bm.pitch, g.uv_lower, g.uv_upper)) {
            const float left = float(face->glyph->bitmap_left), top = float(face->glyph->bitmap_top);
            // The bitmap's top is measured up from the baseline: with a top of 30 and 40 rows, the
            // picture runs from 10 pixels below it to 30 above, then is divided by the em.
            g.lower = {left / em, (top - float(h)) / em};
            g.upper = {(left + float(w)) / em, top / em};
            g.drawn = true;
        }
    }
    // Stored even when nothing was drawn, as for a space or a glyph the atlas could not place, so
    // it is not rendered again. Callers hold indices because this vector may move as it grows.
    images_.push_back(g);
    const auto index = std::uint32_t(images_.size() - 1);
    image_index_.emplace(key, index);
    return index;
}

float Font::shape(std::string_view line, std::vector<ShapedGlyph>& out) {
    Faces& f = *faces_;
    // HarfBuzz gives positions in 64ths of a pixel at the size set on loading; this brings them to
    // ems.
    const float to_em = 1.0f / (64.0f * float(GlyphAtlas::EM_PIXELS));
    float pen = 0.0f;
    for (std::size_t start = 0; start < line.size();) {
        std::size_t i = start;
        const int face = f.face_for(next_code_point(line, i));
        std::size_t end = i;
        // Extends the run while the same face serves the next character. If only the fallback has
        // the star, \"A★B\" becomes three runs.
        while (end < line.size()) {
            std::size_t next = end;
            if (f.face_for(next_code_point(line, next)) != face) break;
            end = next;
        }
        hb_buffer_clear_contents(f.buffer);
        // The whole line is passed with the run marked inside it, so HarfBuzz sees the
        // neighbouring text and its clusters are byte offsets in the line, not in the run.
        hb_buffer_add_utf8(f.buffer, line.data(), int(line.size()), unsigned(start), int(end - start));
        hb_buffer_guess_segment_properties(f.buffer);
        hb_shape(f.shaper[face], f.buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(f.buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(f.buffer, &count);
        for (unsigned g = 0; g < count; ++g) {
            ShapedGlyph s;
            s.image = image_of(face, info[g].codepoint);
            s.advance = float(pos[g].x_advance) * to_em;
            s.offset = {float(pos[g].x_offset) * to_em, float(pos[g].y_offset) * to_em};
            s.byte = info[g].cluster;
            pen += s.advance;
            out.push_back(s);
        }
        start = end;
    }
    return pen;
}

float Font::layout(std::string_view utf8, std::vector<GlyphQuad>& out) {
    const float scale = 1.0f / line_height_;  // quads in line heights
    // Starting one ascent down puts the top of the first line at y = 0, with later lines below it.
    float widest = 0.0f, baseline = -ascent_;
    // The comparison includes the end, so empty text or a final newline still gives an empty line;
    // the step past the newline then ends the loop.
    for (std::size_t start = 0; start <= utf8.size();) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        scratch_.clear();
        shape(utf8.substr(start, end - start), scratch_);
        float x = 0.0f;
        for (const ShapedGlyph& s : scratch_) {
            const GlyphImage& g = images_[s.image];
            const glm::vec2 at(x + s.offset.x, baseline + s.offset.y);
            if (g.drawn) out.push_back(GlyphQuad{(at + g.lower) * scale, (at + g.upper) * scale, g.uv_lower, g.uv_upper});
            x += s.advance;
        }
        widest = std::max(widest, x);
        baseline -= line_height_;
        start = end + 1;
    }
    return widest * scale;
}

}  // namespace solvane
