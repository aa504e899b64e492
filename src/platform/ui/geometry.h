// Rectangles and margins of the interface, in canvas units (y grows downward).
#pragma once

#include <glm/vec2.hpp>

namespace solvane::ui {

struct Rect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;

    float right() const { return x + w; }
    float bottom() const { return y + h; }
    glm::vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
    // Whether `inner` lies inside, allowing `slack` units of rounding.
    bool holds(const Rect& inner, float slack = 0.5f) const {
        return inner.x >= x - slack && inner.y >= y - slack && inner.right() <= right() + slack &&
               inner.bottom() <= bottom() + slack;
    }
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

struct Insets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;

    Rect shrink(const Rect& r) const { return {r.x + left, r.y + top, r.w - left - right, r.h - top - bottom}; }
};

}  // namespace solvane::ui
