/*
 * Turns uneven frame times into whole ticks, carrying the remainder over.
 */
#include "platform/window/fixed_step.h"

#include <algorithm>

namespace solvane {

int FixedStep::advance(double frame_seconds) {
    accumulated_ += std::max(0.0, frame_seconds);
    int ticks = 0;
    while (accumulated_ >= tick_seconds_ && ticks < MAX_TICKS_PER_FRAME) {
        accumulated_ -= tick_seconds_;
        ++ticks;
    }
    // With 0.25 s ticks, a 2 s frame runs 5 and drops the remaining 0.75 s.
    if (ticks == MAX_TICKS_PER_FRAME && accumulated_ >= tick_seconds_) accumulated_ = 0.0;
    return ticks;
}

}  // namespace solvane
