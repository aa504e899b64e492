// The F3 overlay: what the last frames cost, so a regression is seen, not guessed.
#pragma once

#include <string>

#include "platform/gfx/renderer.h"

namespace solvane {

// Smoothed over the last frames.
struct FrameCosts {
    double frame_ms = 0.0;   // wall time between frames
    double cpu_ms = 0.0;     // main-thread CPU per frame, all of it
    double update_ms = 0.0;  // of which ticks and the per-frame update
    double render_ms = 0.0;  // of which drawing (the driver's own front end included)

    void add(double frame, double cpu, double update, double render);
};

std::string debug_overlay_text(const FrameCosts& costs, const FrameStats& stats);

}  // namespace solvane
