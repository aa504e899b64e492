/*
 * Formats the smoothed frame costs and the renderer's counters as three lines of text, cut off at
 * 255 bytes if longer.
 */
#include "presentation/game/debug_overlay.h"

#include <cstdio>

namespace solvane {

std::string debug_overlay_text(const FrameCosts& costs, const FrameStats& stats) {
    char text[256];
    std::snprintf(text, sizeof text, "frame %.2f ms · cpu %.2f ms\ndraw calls %d · batches %d\ntriangles %d · objects %d",
                  costs.frame_ms, costs.cpu_ms, stats.draw_calls, stats.batches, stats.triangles, stats.objects);
    return text;
}

}  // namespace solvane
