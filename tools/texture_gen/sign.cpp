/*
 * Opens a variable font at one weight and uses it to letter painted boards. Lettering::open must
 * succeed first; it hands back an object whose single FreeType face is then shared by the
 * measuring and drawing methods. Both of them set the face's pixel size and load glyphs into its
 * one slot, so a Lettering cannot serve two threads at once. A sign is painted from back to front:
 * board, frame, lines and screws, then the text is measured, fitted, and drawn twice, as shadow
 * and as letters.
 */
#include "sign.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H

namespace texture_gen {

namespace {

constexpr double CAP_HEIGHT_SHARE = 0.5;   // capitals fill half the board's height…
constexpr double TEXT_WIDTH_SHARE = 0.86;  // …unless the wording is too long for its width
constexpr double FRAME_SHARE = 0.075;      // the painted frame, of the height
constexpr double SHADOW_OFFSET = 0.035;    // the letters' drop shadow, of the height

// Code points of a UTF-8 text; a broken sequence gives U+FFFD.
std::vector<char32_t> code_points(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow; -1 marks a byte that cannot start a sequence.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A bad lead byte or a sequence cut off by the end of the text costs one byte, and reading
        // resumes at the next.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For the bytes C3 89, 0xC3 & 0x1f is 3, and
        // the loop makes (3 << 6) | 9 = 0xC9, the letter É.
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace

// Owns the FreeType handles. The face goes before the library it was made from, and the null
// checks cover an open that failed halfway.
struct Lettering::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::unique_ptr<Lettering> Lettering::open(const std::string& font_path, double weight, std::string& error) {
    // The constructor is private, so make_unique cannot reach it. On each early return below, this
    // pointer releases whatever was already opened.
    std::unique_ptr<Lettering> l(new Lettering());
    l->ft_ = std::make_unique<Library>();
    if (FT_Init_FreeType(&l->ft_->library) != 0) {
        error = "FreeType did not start";
        return nullptr;
    }
    if (FT_New_Face(l->ft_->library, font_path.c_str(), 0, &l->ft_->face) != 0) {
        error = "cannot open the font " + font_path;
        return nullptr;
    }
    // The default instance of a variable font is its lightest weight: set the weight always,
    // clamped here because FreeType clamps silently.
    FT_MM_Var* axes = nullptr;
    if (FT_Get_MM_Var(l->ft_->face, &axes) != 0) {
        error = "the font has no weight axis: " + font_path;
        return nullptr;
    }
    // FreeType takes one coordinate per axis in the font's order, so axes other than the weight
    // are filled with their defaults.
    std::vector<FT_Fixed> coords(axes->num_axis);
    bool found = false;
    for (FT_UInt a = 0; a < axes->num_axis; ++a) {
        const FT_Var_Axis& axis = axes->axis[a];
        coords[a] = axis.def;
        if (axis.tag == FT_MAKE_TAG('w', 'g', 'h', 't')) {
            const double lo = axis.minimum / 65536.0;
            const double hi = axis.maximum / 65536.0;
            // Axis values are 16.16 fixed point: 640 becomes 640 × 65536 = 41943040.
            coords[a] = static_cast<FT_Fixed>(std::lround(std::clamp(weight, lo, hi) * 65536.0));
            found = true;
        }
    }
    // The needed values are already in coords; freeing here covers both the failure and the
    // success path.
    FT_Done_MM_Var(l->ft_->library, axes);
    if (!found || FT_Set_Var_Design_Coordinates(l->ft_->face, static_cast<FT_UInt>(coords.size()), coords.data()) != 0) {
        error = "cannot set the weight of " + font_path;
        return nullptr;
    }
    return l;
}

// Defined here because unique_ptr needs the complete Library type to delete it, and the header
// only declares it.
Lettering::~Lettering() = default;

// Walks the text exactly as draw_text does, with the same kerning and unhinted advances. Change
// the two together, or the text will no longer be centred or fit its board.
double Lettering::text_width(const std::string& text, int pixel_size) {
    FT_Face face = ft_->face;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
    double width = 0.0;
    FT_UInt previous = 0;
    for (const char32_t cp : code_points(text)) {
        const FT_UInt glyph = FT_Get_Char_Index(face, cp);
        if (previous && glyph && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &k);
            // Kerning and advances come in 64ths of a pixel.
            width += k.x / 64.0;
        }
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING) == 0) width += face->glyph->advance.x / 64.0;
        previous = glyph;
    }
    return width;
}

void Lettering::draw_text(Canvas& c, const std::string& text, int pixel_size, double x, double baseline, Rgb colour,
                          double alpha) {
    FT_Face face = ft_->face;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
    FT_UInt previous = 0;
    for (const char32_t cp : code_points(text)) {
        const FT_UInt glyph = FT_Get_Char_Index(face, cp);
        if (previous && glyph && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &k);
            x += k.x / 64.0;
        }
        previous = glyph;
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // Only the bitmap's position is rounded; x keeps its fraction, so rounding errors do not
        // add up along the word.
        const int left = static_cast<int>(std::lround(x)) + slot->bitmap_left;
        // bitmap_top counts upwards from the baseline to the first row, while canvas rows count
        // downwards.
        const int top = static_cast<int>(std::lround(baseline)) - slot->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                const int px = left + static_cast<int>(col);
                const int py = top + static_cast<int>(row);
                // Canvas::blend wraps, so without this test a letter running off the right edge
                // would reappear on the left.
                if (px < 0 || py < 0 || px >= c.width() || py >= c.height()) continue;
                // Rows are pitch bytes apart, which can be more than the width. Each byte is a
                // coverage from 0 to 255.
                c.blend(px, py, colour, alpha * bm.buffer[row * bm.pitch + col] / 255.0);
            }
        x += slot->advance.x / 64.0;
    }
}

Canvas Lettering::sign(const std::string& text, int width, int height, const SignStyle& style) {
    Canvas c(width, height, style.board);
    // A little brush texture in the paint, and a darker lower edge where the rain runs.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Noise cells 40 px wide and 3 px high stretch the pattern into level brush strokes.
            // The periods are kept at 1 or more for very small boards.
            const double streak = tile_noise(x / 40.0, y / 3.0, std::max(1, width / 40), std::max(1, height / 3), 71);
            // The cube holds the darkening near the bottom: about 1 % at half height, nearly 10 %
            // on the last row.
            const double fade = 1.0 - 0.1 * std::pow(static_cast<double>(y) / height, 3.0);
            c.set(x, y, style.board.scaled((0.95 + 0.08 * streak) * fade));
        }
    const double frame = std::max(2.0, FRAME_SHARE * height);
    c.fill_rect(0, 0, width, frame, style.frame);
    c.fill_rect(0, height - frame, width, height, style.frame);
    c.fill_rect(0, 0, frame, height, style.frame);
    c.fill_rect(width - frame, 0, width, height, style.frame);
    const double inset = frame * 1.7;
    const double line = std::max(1.0, frame * 0.25);
    c.fill_rect(inset, inset, width - inset, inset + line, style.letters, 0.55);
    c.fill_rect(inset, height - inset - line, width - inset, height - inset, style.letters, 0.55);
    // Screws at the four corners.
    for (const double sx : {frame * 0.5, width - frame * 0.5})
        for (const double sy : {frame * 0.5, height - frame * 0.5})
            c.fill_rect(sx - line, sy - line, sx + line, sy + line, style.board.scaled(0.5));

    // Size the capitals to the height, then shrink to the width if needed.
    FT_Face face = ft_->face;
    const int probe = 100;
    FT_Set_Pixel_Sizes(face, 0, probe);
    // Stands in for the height of the capital H, 70 px at the probe size, if that glyph does not
    // load.
    double cap = probe * 0.7;
    if (FT_Load_Char(face, 'H', FT_LOAD_NO_HINTING) == 0) cap = face->glyph->metrics.height / 64.0;
    // With a cap of 70 and a height of 128, the size is 100 × 0.5 × 128 / 70, about 91 px.
    double size = probe * CAP_HEIGHT_SHARE * height / cap;
    const double wide = text_width(text, static_cast<int>(size));
    // Text 600 px wide on a 512 px board may take 440 px, so a size of 91.4 drops to about 67.
    if (wide > TEXT_WIDTH_SHARE * width) size *= TEXT_WIDTH_SHARE * width / wide;
    const int pixel_size = std::max(4, static_cast<int>(size));
    // Measured again, since the size may have shrunk and lost its fraction.
    const double text_w = text_width(text, pixel_size);
    const double cap_px = cap * pixel_size / probe;
    const double x = (width - text_w) / 2.0;
    // Centres the capitals rather than the whole line: 64 px capitals on a 128 px board put the
    // baseline at 96, leaving 32 px above and below.
    const double baseline = (height + cap_px) / 2.0;
    const double shadow = std::max(1.0, SHADOW_OFFSET * height);
    // The shadow goes first so that the letters cover it.
    draw_text(c, text, pixel_size, x + shadow, baseline + shadow, style.board.scaled(0.35), 0.7);
    draw_text(c, text, pixel_size, x, baseline, style.letters, 1.0);
    return c;
}

}  // namespace texture_gen
