// What the interface draws in one frame: rounded boxes (drawn from their signed distance, so
// edges and borders stay smooth at any scale), soft shadows, images, distance-field glyphs with
// outlines and plain triangles, under clip rectangles. Consecutive pieces that share a clip and
// an image go into one draw; a whole screen costs a handful.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/gfx/texture.h"

namespace solvane {

struct PixelRect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;  // pixels from the top left

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    PixelRect intersect(const PixelRect& o) const;
};

struct DrawVertex {
    float position[2];
    float uv[2];       // atlas or image coordinates; for boxes the point relative to the box's centre
    float color[4];    // fill, tint or solid colour (0–1, not premultiplied)
    float color2[4];   // border or outline colour
    float shape[4];    // boxes: half width, half height, corner radius, shadow blur; glyphs: outline reach
    float border[4];   // boxes: left, top, right, bottom border widths
    float kind;        // DrawList::Kind
};

struct DrawBatch {
    int first = 0;
    int count = 0;
    const Texture* image = nullptr;
    bool clipped = false;
    PixelRect clip;
};

// A rounded box in pixels.
struct BoxShape {
    PixelRect rect;
    glm::vec4 fill{1.0f};
    glm::vec4 border_color{0.0f};
    glm::vec4 borders{0.0f};  // left, top, right, bottom
    float radius = 0.0f;
};

class DrawList {
public:
    enum Kind { SOLID = 0, BOX = 1, GLYPH = 2, IMAGE = 3, SHADOW = 4 };

    void clear();
    void push_clip(const PixelRect& rect);  // intersected with the clip in force
    void pop_clip();
    // Rotates what follows about a point (radians, clockwise on screen); reset with 0.
    void set_rotation(float radians, glm::vec2 pivot);

    void box(const BoxShape& box, float opacity);
    void shadow(const PixelRect& rect, float radius, float blur, const glm::vec4& color, float opacity);
    void image(const PixelRect& rect, const Texture& texture, glm::vec2 uv_lower, glm::vec2 uv_upper,
               const glm::vec4& tint, float opacity);
    // A glyph quad; `outline` is the reach of the outline in atlas distance values (0 for none).
    void glyph(glm::vec2 lower, glm::vec2 upper, glm::vec2 uv_lower, glm::vec2 uv_upper, const glm::vec4& fill,
               const glm::vec4& outline_color, float outline, float opacity);
    // A triangle in one colour with its own alpha at each corner (smoothed edges fade out).
    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& color, glm::vec3 alphas, float opacity);

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    std::uint64_t version() const { return version_; }  // changes whenever the list is rebuilt
    // The atlas the glyphs come from.
    void set_glyph_texture(const Texture* atlas) { glyph_texture_ = atlas; }
    const Texture* glyph_texture() const { return glyph_texture_; }

private:
    void quad(const PixelRect& r, glm::vec2 uv_lower, glm::vec2 uv_upper, DrawVertex v);
    void emit(glm::vec2 p, DrawVertex v);
    DrawBatch& batch_for(const Texture* image);

    std::vector<DrawVertex> vertices_;
    std::vector<DrawBatch> batches_;
    std::vector<PixelRect> clips_;
    glm::mat3 rotation_{1.0f};
    bool rotated_ = false;
    std::uint64_t version_ = 0;
    const Texture* glyph_texture_ = nullptr;
};

}  // namespace solvane
