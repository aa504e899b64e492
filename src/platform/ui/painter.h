// Draws into the interface's draw list in canvas units: the painter knows the canvas scale and
// the opacity in force, and smooths the edges of free shapes (discs, arcs, polygons, rectangles).
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/gfx/color.h"
#include "platform/gfx/draw_list.h"
#include "platform/ui/geometry.h"

namespace solvane::ui {

glm::vec4 rgba(const Color& c);

class Painter {
public:
    Painter(DrawList& list, float scale) : list_(list), scale_(scale) {}

    DrawList& list() { return list_; }
    float scale() const { return scale_; }
    float opacity = 1.0f;
    glm::vec2 offset{0.0f};  // units everything drawn is moved by

    PixelRect pixels(const Rect& r) const {
        return {(r.x + offset.x) * scale_, (r.y + offset.y) * scale_, r.w * scale_, r.h * scale_};
    }
    glm::vec2 pixels(glm::vec2 p) const { return (p + offset) * scale_; }

    void disc(glm::vec2 centre, float radius, const Color& color);
    // An arc of `points` points from angle `from` to `to` (radians from +x toward +y, which points down).
    void arc(glm::vec2 centre, float radius, float from, float to, int points, float width, const Color& color);
    void polygon(const std::vector<glm::vec2>& points, const Color& color);  // convex, in order
    void rect(const Rect& r, const Color& color);

private:
    void fringe(glm::vec2 a, glm::vec2 b, glm::vec2 outward, const glm::vec4& c);
    DrawList& list_;
    float scale_;
    std::vector<glm::vec2> scratch_;
};

}  // namespace solvane::ui
