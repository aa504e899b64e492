/*
 * Reads the calling thread's CPU clock in seconds; only differences between readings on one thread
 * mean anything.
 */
#include "platform/window/cpu_clock.h"

#include <ctime>

namespace solvane {

double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace solvane
