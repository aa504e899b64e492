/*
 * Runs the frames in a plain blocking loop, then finishes.
 */
#include "platform/window/frame_loop.h"

namespace solvane {

void run_frames(std::function<bool()> frame, std::function<void()> finished) {
    while (frame()) {
    }
    finished();
}

}  // namespace solvane
