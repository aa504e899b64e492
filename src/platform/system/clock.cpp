/*
 * Wall time comes from the system clock, which may jump when adjusted; timer time comes from the
 * steady clock, whose starting point is arbitrary, so only differences between readings mean
 * anything.
 */
#include "platform/system/clock.h"

#include <chrono>

namespace solvane {

double SystemClock::unix_seconds() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::monotonic_ms() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace solvane
