// The game binary's body: opens the window, runs the fixed-tick and per-frame loops, draws,
// and in headless use renders a fixed number of frames for screenshots and measurements.
#pragma once

#include <string>
#include <vector>

#include "presentation/game/hitbox_run_view.h"

namespace solvane {

// `autopilot` steers runs when asked for (and in every headless render).
int run_game(const std::vector<std::string>& args, const Pilot& autopilot);

}  // namespace solvane
