// The sound a pressed button makes before its action runs: moving between screens sounds unlike
// pressing a button, and a few actions answer with a sound of their own instead.
#pragma once

#include <string_view>

namespace solvane {

// "navigate", "button", or empty for the actions that choose their own sound.
std::string_view click_cue(std::string_view action);

}  // namespace solvane
