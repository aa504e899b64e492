// Where the player is: one of the shell's screens. Log lines, the interface dump and the
// diagnostic scenes name a screen by its text id.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "presentation/shell/screen_list.h"

namespace solvane {

enum class ScreenId {
#define SOLVANE_SCREEN_ID(id, text_id, screen_object) id,
    SOLVANE_SCREENS(SOLVANE_SCREEN_ID)
#undef SOLVANE_SCREEN_ID
};

// The text id of every screen, in the order above.
inline constexpr std::string_view SCREEN_NAMES[] = {
#define SOLVANE_SCREEN_NAME(id, text_id, screen_object) text_id,
    SOLVANE_SCREENS(SOLVANE_SCREEN_NAME)
#undef SOLVANE_SCREEN_NAME
};
constexpr std::size_t SCREEN_COUNT = std::size(SCREEN_NAMES);

constexpr std::string_view screen_name(ScreenId screen) { return SCREEN_NAMES[static_cast<std::size_t>(screen)]; }

}  // namespace solvane
