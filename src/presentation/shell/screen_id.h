// Where the player is: one of the shell's screens. Log lines, the interface dump and the
// diagnostic scenes name a screen by its text id.
#pragma once

#include <cstddef>
#include <iterator>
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

// The text id of every screen, in the order above.
inline constexpr std::string_view SCREEN_NAMES[] = {
    "home",        "run",     "paused", "second", "rewind",   "results",        "leave_unsaved",
    "leaderboard", "account", "heroes", "shop",   "sales",    "gear_shop",      "settings",
    "audio_settings", "audio_credits", "mission", "mission_bonus", "text_size_offer"};
constexpr std::size_t SCREEN_COUNT = std::size(SCREEN_NAMES);
static_assert(SCREEN_COUNT == static_cast<std::size_t>(ScreenId::TEXT_SIZE_OFFER) + 1, "a name for every screen");

constexpr std::string_view screen_name(ScreenId screen) { return SCREEN_NAMES[static_cast<std::size_t>(screen)]; }

}  // namespace solvane
