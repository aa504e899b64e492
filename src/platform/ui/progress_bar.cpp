/*
 * Draws the fill over the track at value over maximum, clamped to 0 to 1; a maximum of zero or
 * less shows it empty.
 */
#include "platform/ui/progress_bar.h"

#include <algorithm>

namespace solvane::ui {

void ProgressBar::set_value(float v) {
    if (v == value_) return;
    value_ = v;
    redraw();
}

void ProgressBar::draw(Painter& painter) {
    track.draw(painter, rect);
    const float f = maximum > 0.0f ? std::clamp(value_ / maximum, 0.0f, 1.0f) : 0.0f;
    if (f > 0.0f) fill.draw(painter, {rect.x, rect.y, rect.w * f, rect.h});
}

}  // namespace solvane::ui
