/*
 * Decides per client whether a request may pass, refilling its bucket from the time elapsed since
 * it was last touched. One mutex covers the whole map.
 */
#include "server/rate_limit.h"

#include <algorithm>
#include <cmath>

namespace solvane::server {
namespace {

// Beyond this many addresses, buckets that have refilled completely are forgotten.
constexpr std::size_t BUCKETS_KEPT = 100000;

}  // namespace

bool RateLimiter::allow(const std::string& client, int& retry_after_seconds) {
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(mutex_);
    const auto refill = [&](Bucket& b) {
        const double minutes = std::chrono::duration<double>(now - b.updated).count() / 60.0;
        b.tokens = std::min(per_minute_, b.tokens + minutes * per_minute_);
        b.updated = now;
    };
    if (buckets_.size() > BUCKETS_KEPT) {
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            refill(it->second);
            // A full bucket equals a newly made one, so forgetting it changes no answer.
            it = it->second.tokens >= per_minute_ ? buckets_.erase(it) : std::next(it);
        }
    }
    auto [it, fresh] = buckets_.try_emplace(client, Bucket{per_minute_, now});
    if (!fresh) refill(it->second);
    if (it->second.tokens < 1.0) {
        // At 30 a minute with 0.25 tokens left, 0.75 * 60 / 30 is 1.5, rounded up to 2 seconds.
        retry_after_seconds = static_cast<int>(std::ceil((1.0 - it->second.tokens) * 60.0 / per_minute_));
        return false;
    }
    it->second.tokens -= 1.0;
    return true;
}

}  // namespace solvane::server
