// The game binary's body: opens the window, runs the fixed-tick and per-frame loops, draws,
// and in headless use renders a fixed number of frames for screenshots and measurements.
#pragma once

#include <string>
#include <vector>

namespace solvane {

int run_game(const std::vector<std::string>& args);

}  // namespace solvane
