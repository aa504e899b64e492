// Time as the game reads it: wall-clock seconds for token expiry, a monotonic
// millisecond count for timers. Behind an interface so tests can move time by hand.
#pragma once

#include <cstdint>

namespace solvane {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double unix_seconds() const = 0;
    virtual std::int64_t monotonic_ms() const = 0;
};

class SystemClock final : public Clock {
public:
    double unix_seconds() const override;
    std::int64_t monotonic_ms() const override;
};

}  // namespace solvane
