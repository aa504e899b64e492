// A run played again from its seed and its recorded inputs through the session's own rules,
// so that what the run earned is known rather than trusted. Pure: no files, no clocks.
#pragma once

#include <cstdint>
#include <optional>

#include "application/run_inputs.h"

namespace solvane {

// What the run settles, as the session settles it.
struct ReplayedRun {
    std::int64_t score = 0;
    std::int64_t water = 0;
    std::int64_t duration_ms = 0;
    int rules = 0;
    bool assisted = false;

    bool operator==(const ReplayedRun& o) const {
        return score == o.score && water == o.water && duration_ms == o.duration_ms && rules == o.rules &&
               assisted == o.assisted;
    }
};

// Nothing unless the run plays out exactly as recorded: every command taken at its tick, the
// rewind offered at its crash and returning to its checkpoint, and the end at its tick.
std::optional<ReplayedRun> replay_run(std::int64_t seed, const RunInputs& inputs);

}  // namespace solvane
