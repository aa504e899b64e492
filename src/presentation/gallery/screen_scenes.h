// The screenshot scenes of the run-end and mission screens: the shell played or steered into the
// state each one shows ("pause", "second_chance", "results", "quiz", "choice", each with variants).
#pragma once

#include <string>
#include <vector>

namespace solvane {

class TovrinShell;

bool is_screen_scene(const std::string& scene);
std::vector<std::string> screen_scene_names();
// The scene's first variant when `variant` is empty; false with a message for an unknown one.
bool stage_screen_scene(TovrinShell& shell, const std::string& scene, const std::string& variant,
                        std::string& error);

}  // namespace solvane
