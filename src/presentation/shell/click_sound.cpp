/*
 * Sorts an action id into one of three answers by exact match against two short lists: silent
 * here, navigation or plain button.
 */
#include "presentation/shell/click_sound.h"

#include <array>
#include <string_view>

namespace solvane {

std::string_view click_cue(std::string_view action) {
    static constexpr std::array<std::string_view, 4> OWN_SOUND{"hero_select", "hero_unlock", "choice_refuse",
                                                               "choice_leave"};
    static constexpr std::array<std::string_view, 10> NAVIGATION{
        "heroes", "hero_previous", "hero_next", "shop", "leaderboard", "settings", "audio_settings",
        "audio_back", "audio_credits", "back_settings"};
    for (const std::string_view id : OWN_SOUND)
        if (action == id) return {};
    for (const std::string_view id : NAVIGATION)
        if (action == id) return "navigate";
    // An id in neither list lands here, so a new action that moves between screens has to be added
    // to NAVIGATION to sound like one.
    return "button";
}

}  // namespace solvane
