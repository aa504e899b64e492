/*
 * Draws the shadow first, so that the box covers it, and then the box itself, with widths and
 * radii multiplied by the painter's scale.
 */
#include "platform/ui/box_style.h"

namespace solvane::ui {

void BoxStyle::draw(Painter& painter, const Rect& rect) const {
    const float s = painter.scale();
    if (shadow_size > 0.0f && shadow_color.a > 0.0f) {
        const Rect moved{rect.x + shadow_offset.x, rect.y + shadow_offset.y, rect.w, rect.h};
        painter.list().shadow(painter.pixels(moved), radius * s, shadow_size * s, rgba(shadow_color), painter.opacity);
    }
    // With fill and border both clear only the shadow is drawn; either one alone still needs the
    // box.
    if (fill.a <= 0.0f && border_color.a <= 0.0f) return;
    BoxShape b;
    b.rect = painter.pixels(rect);
    b.fill = rgba(fill);
    b.border_color = rgba(border_color);
    b.borders = glm::vec4(border.left, border.top, border.right, border.bottom) * s;
    b.radius = radius * s;
    painter.list().box(b, painter.opacity);
}

}  // namespace solvane::ui
