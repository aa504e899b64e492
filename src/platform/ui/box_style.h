// The look of a box: fill, a border with its own width on each side, rounded corners, margins
// for what sits inside, and a drop shadow.
#pragma once

#include <glm/vec2.hpp>

#include "platform/gfx/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/painter.h"

namespace solvane::ui {

struct BoxStyle {
    Color fill = Color::hex(0x000000, 0.0f);
    Color border_color = Color::hex(0x000000, 0.0f);
    Insets border;             // widths of the four sides
    float radius = 0.0f;       // the same on all four corners
    Insets content;            // margins between the edge and what the box holds
    Color shadow_color = Color::hex(0x000000, 0.0f);
    float shadow_size = 0.0f;  // how far the shadow blurs out
    glm::vec2 shadow_offset{0.0f};

    void draw(Painter& painter, const Rect& rect) const;
};

}  // namespace solvane::ui
