/*
 * Turns interface shapes into one flat array of triangle vertices, plus batches that each cover a
 * run of it. Every shape first asks for a batch matching the clip in force and its image, then
 * emits vertices, which are counted into the last batch; emitting without a batch would touch an
 * empty list. Clip and rotation are state that applies to what is drawn after they are set, and
 * batches keep the order of the calls.
 */
#include "platform/gfx/draw_list.h"

#include <algorithm>
#include <cmath>

namespace solvane {
namespace {

void copy4(float* to, const glm::vec4& v) {
    to[0] = v.x;
    to[1] = v.y;
    to[2] = v.z;
    to[3] = v.w;
}

glm::vec4 faded(glm::vec4 c, float opacity) {
    c.a *= opacity;
    return c;
}

}  // namespace

// Rectangles that do not meet give a width or height of zero, never a negative one.
PixelRect PixelRect::intersect(const PixelRect& o) const {
    const float l = std::max(x, o.x), t = std::max(y, o.y);
    const float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
}

// Also drops clips left open and any rotation, so neither leaks into the next list. The glyph
// atlas stays set.
void DrawList::clear() {
    vertices_.clear();
    batches_.clear();
    clips_.clear();
    rotation_ = glm::mat3(1.0f);
    rotated_ = false;
    ++version_;
}

DrawBatch& DrawList::batch_for(const Texture* image) {
    const bool clipped = !clips_.empty();
    const PixelRect clip = clipped ? clips_.back() : PixelRect{};
    if (!batches_.empty()) {
        DrawBatch& last = batches_.back();
        const bool same_clip = last.clipped == clipped &&
                               (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y && last.clip.w == clip.w &&
                                             last.clip.h == clip.h));
        // A piece without an image fits any batch, and a batch without one takes on the first
        // image it meets. A box, image A and a glyph under one clip share a batch; image B then
        // starts another.
        const bool image_fits = !image || !last.image || last.image == image;
        if (last.count == 0 || (same_clip && image_fits)) {
            last.clipped = clipped;
            last.clip = clip;
            if (image) last.image = image;
            return last;
        }
    }
    DrawBatch b;
    b.first = int(vertices_.size());
    b.image = image;
    b.clipped = clipped;
    b.clip = clip;
    batches_.push_back(b);
    return batches_.back();
}

// The stack holds clips already intersected, so the top alone is the clip in force and popping
// restores the one before. Rotation does not turn them.
void DrawList::push_clip(const PixelRect& rect) {
    clips_.push_back(clips_.empty() ? rect : clips_.back().intersect(rect));
}

void DrawList::pop_clip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawList::set_rotation(float radians, glm::vec2 pivot) {
    rotated_ = radians != 0.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // Translate to the pivot, turn, translate back (columns of a 2D affine matrix).
    rotation_ = glm::mat3(glm::vec3(c, s, 0.0f), glm::vec3(-s, c, 0.0f),
                          glm::vec3(pivot.x - c * pivot.x + s * pivot.y, pivot.y - s * pivot.x - c * pivot.y, 1.0f));
}

void DrawList::emit(glm::vec2 p, DrawVertex v) {
    if (rotated_) p = glm::vec2(rotation_ * glm::vec3(p, 1.0f));
    v.position[0] = p.x;
    v.position[1] = p.y;
    vertices_.push_back(v);
    ++batches_.back().count;
}

void DrawList::quad(const PixelRect& r, glm::vec2 uv_lower, glm::vec2 uv_upper, DrawVertex v) {
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
    const glm::vec2 uvs[4] = {uv_lower, {uv_upper.x, uv_lower.y}, uv_upper, {uv_lower.x, uv_upper.y}};
    // Two triangles sharing the diagonal from top left to bottom right, with corners repeated
    // because there is no index buffer.
    for (int i : {0, 1, 2, 0, 2, 3}) {
        v.uv[0] = uvs[i].x;
        v.uv[1] = uvs[i].y;
        emit(corners[i], v);
    }
}

void DrawList::box(const BoxShape& b, float opacity) {
    if (b.rect.w <= 0.0f || b.rect.h <= 0.0f) return;
    batch_for(nullptr);
    DrawVertex v{};
    copy4(v.color, faded(b.fill, opacity));
    copy4(v.color2, faded(b.border_color, opacity));
    // A radius over half the shorter side would make the corners overlap: 30 on a box of 100 by 40
    // becomes 20.
    const float radius = std::min({b.radius, b.rect.w * 0.5f, b.rect.h * 0.5f});
    copy4(v.shape, {b.rect.w * 0.5f, b.rect.h * 0.5f, std::max(radius, 0.0f), 0.0f});
    copy4(v.border, b.borders);
    v.kind = BOX;
    // One pixel of margin so the smoothed edge is not cut off.
    const PixelRect r{b.rect.x - 1.0f, b.rect.y - 1.0f, b.rect.w + 2.0f, b.rect.h + 2.0f};
    // The coordinates are pixel offsets from the centre and grow with the margin, while the shape
    // keeps the true size: a 100 by 40 box gets a quad running from (-51, -21) to (51, 21) around
    // half sizes 50 and 20.
    quad(r, {-r.w * 0.5f, -r.h * 0.5f}, {r.w * 0.5f, r.h * 0.5f}, v);
}

void DrawList::shadow(const PixelRect& rect, float radius, float blur, const glm::vec4& color, float opacity) {
    if (rect.w <= 0.0f || rect.h <= 0.0f || color.a <= 0.0f) return;
    batch_for(nullptr);
    DrawVertex v{};
    copy4(v.color, faded(color, opacity));
    copy4(v.shape, {rect.w * 0.5f, rect.h * 0.5f, std::min({radius, rect.w * 0.5f, rect.h * 0.5f}), std::max(blur, 1.0f)});
    v.kind = SHADOW;
    // The quad must reach past the rectangle to hold the soft edge: a blur of 8 adds 9 pixels on
    // each side. Blur is kept at 1 or more here and in the shape alike.
    const float grow = std::max(blur, 1.0f) + 1.0f;
    const PixelRect r{rect.x - grow, rect.y - grow, rect.w + 2.0f * grow, rect.h + 2.0f * grow};
    quad(r, {-r.w * 0.5f, -r.h * 0.5f}, {r.w * 0.5f, r.h * 0.5f}, v);
}

void DrawList::image(const PixelRect& rect, const Texture& texture, glm::vec2 uv_lower, glm::vec2 uv_upper,
                     const glm::vec4& tint, float opacity) {
    batch_for(&texture);
    DrawVertex v{};
    copy4(v.color, faded(tint, opacity));
    v.kind = IMAGE;
    quad(rect, uv_lower, uv_upper, v);
}

void DrawList::glyph(glm::vec2 lower, glm::vec2 upper, glm::vec2 uv_lower, glm::vec2 uv_upper, const glm::vec4& fill,
                     const glm::vec4& outline_color, float outline, float opacity) {
    batch_for(nullptr);
    DrawVertex v{};
    copy4(v.color, faded(fill, opacity));
    copy4(v.color2, faded(outline_color, opacity));
    v.shape[0] = outline;
    v.kind = GLYPH;
    quad({lower.x, lower.y, upper.x - lower.x, upper.y - lower.y}, uv_lower, uv_upper, v);
}

void DrawList::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& color, glm::vec3 alphas,
                        float opacity) {
    batch_for(nullptr);
    DrawVertex v{};
    v.kind = SOLID;
    const glm::vec2 points[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        // The colour's alpha, the list opacity and the corner's own alpha multiply, so a corner
        // given 0 fades out fully.
        copy4(v.color, faded(color, opacity * alphas[i]));
        emit(points[i], v);
    }
}

}  // namespace solvane
