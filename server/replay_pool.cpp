/*
 * Bounds how many callers run jobs at once by making them wait on a condition variable; the job
 * itself runs outside the lock.
 */
#include "server/replay_pool.h"

namespace solvane::server {

bool ReplayPool::run(const std::function<void()>& job) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (running_ >= workers_) {
            if (waiting_ >= queue_) return false;
            ++waiting_;
            // A newcomer may take the freed turn first, so the count is checked again on waking.
            turn_free_.wait(lock, [this] { return running_ < workers_; });
            --waiting_;
        }
        ++running_;
    }
    // The turn is handed back however the job ends.
    struct Turn {
        ReplayPool& pool;
        ~Turn() {
            {
                const std::lock_guard<std::mutex> lock(pool.mutex_);
                --pool.running_;
            }
            pool.turn_free_.notify_one();
        }
    } turn{*this};
    job();
    return true;
}

}  // namespace solvane::server
