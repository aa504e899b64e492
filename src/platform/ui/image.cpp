/*
 * Fits the texture by the tighter of its two scales and splits the spare room evenly; with no
 * texture, or one without a size, nothing is drawn.
 */
#include "platform/ui/image.h"

#include <algorithm>

namespace solvane::ui {

void Image::draw(Painter& painter) {
    if (!texture || texture->width <= 0 || texture->height <= 0) return;
    const float k = std::min(rect.w / float(texture->width), rect.h / float(texture->height));
    const float w = float(texture->width) * k, h = float(texture->height) * k;
    const Rect fit{rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
    painter.list().image(painter.pixels(fit), *texture, {0.0f, 0.0f}, {1.0f, 1.0f}, rgba(tint), painter.opacity);
}

}  // namespace solvane::ui
