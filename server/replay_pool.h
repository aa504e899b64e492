// Room for replaying submitted runs: at most `workers` at once and `queue` waiting for a turn,
// so that a flood of long runs holds a bounded share of the server's threads and sign-ins and
// board reads always find one. A submission beyond that is told to come back later.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace solvane::server {

class ReplayPool {
public:
    ReplayPool(int workers, int queue) : workers_(workers), queue_(queue) {}

    // Runs `job` on the calling thread once a worker's turn is free; false, without running it,
    // when the queue is full.
    bool run(const std::function<void()>& job);

private:
    const int workers_;
    const int queue_;
    std::mutex mutex_;
    std::condition_variable turn_free_;
    int running_ = 0;
    int waiting_ = 0;
};

}  // namespace solvane::server
