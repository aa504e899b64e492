// Runs played the way the game plays them: through the run session on a profile file, the bot
// taking the Second Chance when it crashes with a stopwatch left, and every run settled.
#pragma once

#include <ostream>
#include <string>

#include "sim_run.h"

namespace solvane {

// One JSON line per settled run: its seed, score and whether it was saved, then the profile's
// "profile_water", "stopwatches", "best", "runs" and the "warning" the home screen showed before it.
void run_profile_simulation(const SimOptions& options, long long count, const std::string& path, std::ostream& out);

}  // namespace solvane
