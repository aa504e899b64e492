/*
 * Turns a ScreenId into its text id by using the enum value as an index, so the table must keep
 * the enum's order; the assertion checks only the count.
 */
#include "presentation/shell/screen_id.h"

namespace solvane {

std::string_view screen_name(ScreenId screen) {
    static constexpr std::string_view NAMES[] = {
        "home",        "run",     "paused", "second", "rewind",   "results",        "leave_unsaved",
        "leaderboard", "account", "heroes", "shop",   "sales",    "gear_shop",      "settings",
        "audio_settings", "audio_credits", "mission", "mission_bonus", "text_size_offer"};
    static_assert(std::size(NAMES) == SCREEN_COUNT, "a name for every screen");
    return NAMES[static_cast<std::size_t>(screen)];
}

}  // namespace solvane
