// The simulator's command line: runs of seeds under a bot, replays, and course dumps.
#pragma once

#include <ostream>

namespace solvane {

// Returns the process exit code: 0, or 2 for bad arguments or an unreadable command file.
int sim_main(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace solvane
