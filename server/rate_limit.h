// Requests per client address and minute, as a token bucket that refills steadily.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace solvane::server {

class RateLimiter {
public:
    explicit RateLimiter(int per_minute) : per_minute_(per_minute) {}
    // Takes one request from the client's bucket; when it is empty, says in how many whole
    // seconds the next request will be allowed.
    bool allow(const std::string& client, int& retry_after_seconds);

private:
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point updated;
    };
    const double per_minute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace solvane::server
