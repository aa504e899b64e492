// The 3D picture's resolution follows the frame time: a run of slow frames lowers it, a run of
// fast ones raises it again, but only when the frames would still be fast at the higher
// resolution, so that it settles instead of pumping between two steps.
#pragma once

#include <array>
#include <cstddef>

namespace solvane {

class RenderScaleController {
public:
    static constexpr float LOWEST = 0.5f;
    static constexpr float HIGHEST = 1.0f;
    static constexpr float STEP = 0.05f;
    static constexpr int LARGEST_DROP = 3;       // steps at once, when the frames are far too slow
    static constexpr double SLOW_MS = 1000.0 / 34.0;  // over this the picture shrinks (30 fps kept with room)
    // A step up is taken when the frames, grown by the extra pixels, would stay under this.
    static constexpr double GROW_MS = SLOW_MS * 0.85;
    static constexpr std::size_t WINDOW = 12;    // frames judged together, counted afresh after each change

    explicit RenderScaleController(float start = HIGHEST);
    // One frame's wall time at the present scale; the scale for the next frame.
    float observe(double frame_ms);
    float scale() const { return scale_; }

private:
    float scale_;
    std::array<double, WINDOW> recent_{};
    std::size_t count_ = 0;
};

}  // namespace solvane
