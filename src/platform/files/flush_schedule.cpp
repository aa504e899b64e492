#include "platform/files/flush_schedule.h"

namespace solvane {

bool FlushSchedule::request() {
    if (running_) {
        again_ = true;
        return false;
    }
    running_ = true;
    return true;
}

bool FlushSchedule::finished(bool ok) {
    failed_ = !ok;
    if (!again_) {
        running_ = false;
        return false;
    }
    // The next copy also carries whatever this one failed to write.
    again_ = false;
    return true;
}

}  // namespace solvane
