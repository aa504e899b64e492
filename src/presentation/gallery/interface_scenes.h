// The interface's screenshot scenes, staged on a live shell: "kit" (every control in every state
// over the home street; "kit_focus" with the keyboard focus on a button), "hud" (a run with a
// power-up, hazy vision, two encounter cards and a tip), "home_notice" (a damaged save's warning
// and the update button) and "home_timebreaker" (the same with the timebreaker on the plate).
#pragma once

#include <string>

#include "presentation/shell/game_options.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

bool is_interface_scene(const std::string& name);
// The home scenes that show a damaged save's warning and the update button.
bool shows_notices(const std::string& name);
// Sets the scene up; the loop then plays its frames as usual.
void stage_interface_scene(TovrinShell& shell, const GameOptions& options);

}  // namespace solvane
