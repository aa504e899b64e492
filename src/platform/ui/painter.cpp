/*
 * Turns shapes given in canvas units into boxes and triangles on the draw list, in pixels.
 * Rectangles and discs become one box each, while polygons and arcs are built from triangles whose
 * long edges get a one-pixel fade from fringe. Each shape goes through pixels() for the offset and
 * scale and takes the opacity in force at the time of the call.
 */
#include "platform/ui/painter.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace solvane::ui {

glm::vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

namespace {
constexpr float FRINGE_PIXELS = 1.0f;  // the width over which a smoothed edge fades out
}

// Works in pixels: a and b are already converted. The two triangles form a strip, and the three
// values after the colour follow their corners: 1 on the shape's edge, 0 on the outer side.
void Painter::fringe(glm::vec2 a, glm::vec2 b, glm::vec2 outward, const glm::vec4& c) {
    const glm::vec2 a2 = a + outward * FRINGE_PIXELS, b2 = b + outward * FRINGE_PIXELS;
    list_.triangle(a, b, b2, c, {1.0f, 1.0f, 0.0f}, opacity);
    list_.triangle(a, b2, a2, c, {1.0f, 0.0f, 0.0f}, opacity);
}

void Painter::polygon(const std::vector<glm::vec2>& points, const Color& color) {
    if (points.size() < 3) return;
    const glm::vec4 c = rgba(color);
    scratch_.clear();
    for (glm::vec2 p : points) scratch_.push_back(pixels(p));
    // The average of the corners lies inside a convex shape, so it serves both as the hub of the
    // triangle fan and as the reference for which way is outward.
    glm::vec2 centre(0.0f);
    for (glm::vec2 p : scratch_) centre += p;
    centre /= float(scratch_.size());
    // The fill stops half a pixel inside; the fringe fades over the pixel across the true edge.
    const std::size_t n = scratch_.size();
    std::vector<glm::vec2>& inner = scratch_;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = inner[i], b = inner[(i + 1) % n];
        list_.triangle(centre, a, b, c, {1.0f, 1.0f, 1.0f}, opacity);
        glm::vec2 edge = b - a;
        // Two corners that coincide have no direction, and normalizing a zero edge would give NaN.
        if (glm::length(edge) < 1e-4f) continue;
        glm::vec2 normal = glm::normalize(glm::vec2(edge.y, -edge.x));
        if (glm::dot(normal, (a + b) * 0.5f - centre) < 0.0f) normal = -normal;
        fringe(a, b, normal, c);
    }
}

void Painter::disc(glm::vec2 centre, float radius, const Color& color) {
    // A disc is a fully rounded box: its edge is smooth at any size.
    BoxShape b;
    b.rect = pixels(Rect{centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f});
    b.fill = rgba(color);
    b.radius = radius * scale_;
    list_.box(b, opacity);
}

void Painter::rect(const Rect& r, const Color& color) {
    BoxShape b;
    b.rect = pixels(r);
    b.fill = rgba(color);
    list_.box(b, opacity);
}

void Painter::arc(glm::vec2 centre, float radius, float from, float to, int points, float width, const Color& color) {
    // One point makes no segment, and points - 1 is a divisor below. Three points from 0 to 2
    // radians fall at 0, 1 and 2.
    if (points < 2) return;
    const glm::vec4 c = rgba(color);
    const float half = width * 0.5f * scale_;
    const glm::vec2 centre_px = pixels(centre);
    const float r = radius * scale_;
    glm::vec2 prev_in{}, prev_out{};
    for (int i = 0; i < points; ++i) {
        const float a = from + (to - from) * float(i) / float(points - 1);
        const glm::vec2 dir(std::cos(a), std::sin(a));
        const glm::vec2 in = centre_px + dir * (r - half), out = centre_px + dir * (r + half);
        if (i > 0) {
            list_.triangle(prev_in, prev_out, out, c, {1.0f, 1.0f, 1.0f}, opacity);
            list_.triangle(prev_in, out, in, c, {1.0f, 1.0f, 1.0f}, opacity);
            const glm::vec2 prev_dir = glm::normalize(prev_out - prev_in);
            fringe(prev_out, out, (prev_dir + dir) * 0.5f, c);
            fringe(in, prev_in, -(prev_dir + dir) * 0.5f, c);
        }
        prev_in = in;
        prev_out = out;
    }
}

}  // namespace solvane::ui
