// The most score and water a run of a given length can hold under the game's own rules,
// so that a submitted run beyond them is known not to have been played.
#pragma once

#include <cstdint>

namespace solvane::server {

// The longest run the service takes.
constexpr std::int64_t LONGEST_RUN_MS = 3600000;

struct RunLimits {
    std::int64_t score = 0;
    std::int64_t water = 0;
};

// `power_ups`: whether the run may have picked up a power-up (rules other than RULES).
RunLimits run_limits(std::int64_t duration_ms, bool power_ups);

// The farthest any runner gets in that time (metres), the base of both limits.
double farthest_distance(std::int64_t duration_ms, bool power_ups);

}  // namespace solvane::server
