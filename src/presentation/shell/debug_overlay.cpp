/*
 * Keeps running averages of frame costs and formats them, with the renderer's counts, as the
 * overlay's text.
 */
#include "presentation/shell/debug_overlay.h"

#include <cstdio>

namespace solvane {

void FrameCosts::add(double frame, double cpu, double update, double render) {
    // Each new frame weighs a tenth. The averages start at 0 and climb: steady 10 ms frames read
    // 1.0, then 1.9, then 2.71.
    constexpr double KEEP = 0.9;
    frame_ms = frame_ms * KEEP + frame * (1 - KEEP);
    cpu_ms = cpu_ms * KEEP + cpu * (1 - KEEP);
    update_ms = update_ms * KEEP + update * (1 - KEEP);
    render_ms = render_ms * KEEP + render * (1 - KEEP);
}

std::string debug_overlay_text(const FrameCosts& costs, const FrameStats& stats) {
    char text[320];
    // snprintf cuts a longer text to fit the buffer, terminator included.
    std::snprintf(text, sizeof text,
                  "frame %.2f ms · cpu %.2f ms\nupdate %.2f ms · draw %.2f ms (scene %.2f)\n"
                  "draw calls %d · batches %d\ntriangles %d · objects %d\n3D picture %d × %d",
                  costs.frame_ms, costs.cpu_ms, costs.update_ms, costs.render_ms, stats.prepare_ms, stats.draw_calls,
                  stats.batches, stats.triangles, stats.objects, stats.scene_width, stats.scene_height);
    return text;
}

}  // namespace solvane
