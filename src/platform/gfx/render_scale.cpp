#include "platform/gfx/render_scale.h"

#include <algorithm>
#include <cmath>

namespace solvane {

RenderScaleController::RenderScaleController(float start) : scale_(std::clamp(start, LOWEST, HIGHEST)) {}

float RenderScaleController::observe(double frame_ms) {
    recent_[count_++] = frame_ms;
    if (count_ < WINDOW) return scale_;
    count_ = 0;
    // The median: one stalled frame (a save, a new shader) is not a slow machine.
    std::array<double, WINDOW> sorted = recent_;
    std::nth_element(sorted.begin(), sorted.begin() + WINDOW / 2, sorted.end());
    const double typical = sorted[WINDOW / 2];
    // Cost is taken to follow the pixel count (scale squared); the part that does not only makes
    // the guesses careful, since it keeps growing cheaper than guessed and shrinking dearer.
    if (typical > SLOW_MS && scale_ > LOWEST) {
        const double wanted = scale_ * std::sqrt(SLOW_MS / typical);
        const int steps = std::clamp(int(std::ceil((scale_ - wanted) / STEP - 1e-6)), 1, LARGEST_DROP);
        scale_ = std::max(LOWEST, scale_ - float(steps) * STEP);
    } else if (scale_ < HIGHEST) {
        const double grown = scale_ + STEP;
        if (typical * grown * grown / (double(scale_) * scale_) < GROW_MS) scale_ = std::min(HIGHEST, float(grown));
    }
    return scale_;
}

}  // namespace solvane
