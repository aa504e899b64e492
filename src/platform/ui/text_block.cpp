/*
 * Shapes a text into glyphs once and answers everything else from that cache: widths, wrapped
 * lines, caret positions and painted glyphs. A change of text, font or size runs shape(), which
 * refills the glyphs and paragraph ends and marks the lines stale. Lines are rebuilt only when a
 * height, a line count or a drawing asks for them through wrap_to(). Glyph advances and offsets
 * are kept per unit of font size, so each use multiplies them by size_.
 */
#include "platform/ui/text_block.h"

#include <algorithm>

namespace solvane::ui {

void TextBlock::set(std::string_view text, const std::shared_ptr<Font>& font, float size) {
    if (text == text_ && font == font_ && size == size_) return;
    text_.assign(text.data(), text.size());
    font_ = font;
    size_ = size;
    shape();
}

// The loop runs while start <= size, so an empty text still makes one empty paragraph and "a\n"
// makes two. Without a font there are no paragraphs, hence no lines and a height of zero.
void TextBlock::shape() {
    glyphs_.clear();
    paragraph_ends_.clear();
    ellipsis_.clear();
    lines_valid_ = false;
    widest_ = 0.0f;
    if (!font_) return;
    ellipsis_width_ = font_->shape("…", ellipsis_) * size_;
    const std::string_view all(text_);
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        const std::size_t first = glyphs_.size();
        const float advance = font_->shape(all.substr(start, end - start), glyphs_);
        // The font counts bytes from the start of the piece it was handed; adding the paragraph's
        // start makes them offsets into text_.
        for (std::size_t g = first; g < glyphs_.size(); ++g) glyphs_[g].byte += std::uint32_t(start);
        widest_ = std::max(widest_, advance * size_);
        paragraph_ends_.push_back(std::uint32_t(glyphs_.size()));
        // Steps over the newline. For the last paragraph this lands one past the size and ends the
        // loop.
        start = end + 1;
    }
}

bool TextBlock::is_space(std::uint32_t g) const {
    const std::uint32_t b = glyphs_[g].byte;
    return b < text_.size() && text_[b] == ' ';
}

float TextBlock::width() { return widest_; }

float TextBlock::line_height() const { return font_ ? font_->line_height() * size_ : size_; }

void TextBlock::wrap_to(float width, bool wrap) {
    // Unwrapped lines do not depend on the width, so a change of width alone keeps them.
    if (lines_valid_ && wrapped_ == wrap && (!wrap || wrapped_width_ == width)) return;
    lines_.clear();
    std::uint32_t start = 0;
    for (std::uint32_t end_of_paragraph : paragraph_ends_) {
        std::uint32_t i = start;
        // The body runs at least once, so an empty paragraph still takes up a line.
        do {
            Line line;
            line.first = i;
            float pen = 0.0f, kept = 0.0f;  // kept: the width up to the last letter
            std::uint32_t last_break = 0;
            float width_at_break = 0.0f;
            std::uint32_t j = i;
            for (; j < end_of_paragraph; ++j) {
                const float advance = glyphs_[j].advance * size_;
                if (is_space(j)) {
                    pen += advance;
                    last_break = j + 1;
                    width_at_break = kept;
                    continue;
                }
                // The small tolerance lets a text fit a box of exactly its measured width. The
                // last condition keeps at least one glyph on each line; without it a box narrower
                // than a letter would loop forever.
                if (wrap && pen + advance > width + 0.01f && j > line.first) {
                    // With advances of 10 and a width of 45, "aaa bbb" overflows at the first b
                    // (40 + 10). The line goes back to glyph 4, just after the space, with width
                    // 30. Without a space to return to, it ends at the overflowing letter.
                    if (last_break > line.first) {
                        j = last_break;
                        kept = width_at_break;
                    }
                    break;
                }
                pen += advance;
                kept = pen;
            }
            line.end = j;
            line.width = kept;
            lines_.push_back(line);
            i = j;
            while (i < end_of_paragraph && wrap && is_space(i)) ++i;  // a break swallows its spaces
        } while (i < end_of_paragraph);
        start = end_of_paragraph;
    }
    wrapped_width_ = width;
    wrapped_ = wrap;
    lines_valid_ = true;
}

int TextBlock::line_count(float width, bool wrap) {
    wrap_to(width, wrap);
    return int(lines_.size());
}

float TextBlock::height(float width, bool wrap) { return float(line_count(width, wrap)) * line_height(); }

void TextBlock::draw(Painter& painter, const Rect& r, const TextLook& look, float shift_x) {
    if (!font_ || text_.empty()) return;
    wrap_to(r.w, look.wrap);
    const float lh = line_height();
    float top = r.y + (r.h - lh * float(lines_.size())) * 0.5f;
    // Half the outline size over the font size gives em, then the atlas turns that into its
    // field's units; the result is capped at 0.45.
    const float outline = look.outline_size > 0.0f
                              ? std::min(look.outline_size * 0.5f / size_ * GlyphAtlas::value_per_em(), 0.45f)
                              : 0.0f;
    const glm::vec4 fill = rgba(look.fill), edge = rgba(look.outline_color);
    // Glyphs sit on the line the way the font spaces them: the ascent above the baseline, the
    // rest of the line height shared above and below.
    const float ascent = font_->ascent() * size_;
    for (const Line& line : lines_) {
        float x = r.x + shift_x;
        if (look.align == TextAlign::CENTER) x += (r.w - line.width) * 0.5f;
        else if (look.align == TextAlign::RIGHT) x += r.w - line.width;
        const float baseline = top + ascent;
        const bool cut = look.ellipsis && !look.wrap && line.width > r.w + 0.01f;
        // A cut line starts at the left edge, since centring or right-aligning something wider
        // than the box would push its start outside.
        if (cut) x = r.x + shift_x;
        const float room = r.x + shift_x + r.w - ellipsis_width_;
        for (std::uint32_t g = line.first; g < line.end; ++g) {
            const ShapedGlyph& s = glyphs_[g];
            if (cut && x + s.advance * size_ > room) break;
            put(painter, s, x, baseline, fill, edge, outline);
            x += s.advance * size_;
        }
        for (std::size_t e = 0; cut && e < ellipsis_.size(); ++e) {
            put(painter, ellipsis_[e], x, baseline, fill, edge, outline);
            x += ellipsis_[e].advance * size_;
        }
        top += lh;
    }
}

void TextBlock::put(Painter& painter, const ShapedGlyph& s, float x, float baseline, const glm::vec4& fill,
                    const glm::vec4& edge, float outline) {
    const GlyphImage& image = font_->image(s.image);
    if (!image.drawn) return;
    // Screen y grows downwards and glyph y upwards, so the image's upper edge gives the smaller
    // screen y.
    const glm::vec2 lower = painter.pixels(
        glm::vec2(x + (s.offset.x + image.lower.x) * size_, baseline - (s.offset.y + image.upper.y) * size_));
    const glm::vec2 upper = painter.pixels(
        glm::vec2(x + (s.offset.x + image.upper.x) * size_, baseline - (s.offset.y + image.lower.y) * size_));
    painter.list().glyph(lower, upper, image.uv_lower, image.uv_upper, fill, edge, outline, painter.opacity);
}

float TextBlock::x_of_byte(std::size_t byte) {
    float x = 0.0f;
    for (const ShapedGlyph& g : glyphs_) {
        if (g.byte >= byte) break;
        x += g.advance * size_;
    }
    return x;
}

std::size_t TextBlock::byte_at(float x) {
    float pen = 0.0f;
    for (const ShapedGlyph& g : glyphs_) {
        const float advance = g.advance * size_;
        // The middle of a glyph decides: for one spanning 20 to 30, x = 24 gives its own byte and
        // x = 26 moves on to the next glyph.
        if (x < pen + advance * 0.5f) return g.byte;
        pen += advance;
    }
    return text_.size();
}

}  // namespace solvane::ui
