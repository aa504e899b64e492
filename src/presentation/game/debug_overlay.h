// The F3 overlay: what the last frames cost, so a regression is seen, not guessed.
#pragma once

#include <string>

#include "platform/gfx/renderer.h"

namespace solvane {

struct FrameCosts {
    double frame_ms = 0.0;  // wall time between frames, smoothed
    double cpu_ms = 0.0;    // main-thread CPU per frame, smoothed
};

std::string debug_overlay_text(const FrameCosts& costs, const FrameStats& stats);

}  // namespace solvane
