#include "platform/window/fixed_step.h"

#include <algorithm>

namespace solvane {

int FixedStep::advance(double frame_seconds) {
    accumulated_ += std::max(0.0, frame_seconds);
    int ticks = 0;
    while (accumulated_ >= TICK_SECONDS && ticks < MAX_TICKS_PER_FRAME) {
        accumulated_ -= TICK_SECONDS;
        ++ticks;
    }
    if (ticks == MAX_TICKS_PER_FRAME && accumulated_ >= TICK_SECONDS) accumulated_ = 0.0;
    return ticks;
}

}  // namespace solvane
