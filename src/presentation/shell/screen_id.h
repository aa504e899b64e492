// Where the player is: one of the shell's screens. Log lines, the interface dump and the
// diagnostic scenes name a screen by its text id.
#pragma once

#include <cstddef>
#include <string_view>

namespace solvane {

enum class ScreenId {
    HOME,
    RUN,
    PAUSED,
    SECOND_CHANCE,
    REWIND,
    RESULTS,
    LEAVE_UNSAVED,
    LEADERBOARD,
    ACCOUNT,
    HEROES,
    SHOP,
    SALES,
    GEAR_SHOP,
    SETTINGS,
    AUDIO_SETTINGS,
    AUDIO_CREDITS,
    MISSION,
    MISSION_BONUS,
    TEXT_SIZE_OFFER,  // the larger text, offered once over the home screen
};

constexpr std::size_t SCREEN_COUNT = static_cast<std::size_t>(ScreenId::TEXT_SIZE_OFFER) + 1;

std::string_view screen_name(ScreenId screen);

}  // namespace solvane
