/*
 * Turns a screen and two flags into one step for the back action. Cases where back does nothing
 * are sorted out first, then a table gives the screens that answer with an action of their own,
 * and what remains goes to HOME.
 */
#include "presentation/shell/input_back.h"

#include <array>
#include <utility>

namespace solvane {
namespace {

constexpr std::array<std::pair<ScreenId, std::string_view>, 10> BACK_ACTIONS{{
    {ScreenId::RUN, "pause"},
    {ScreenId::PAUSED, "resume"},
    {ScreenId::ACCOUNT, "leaderboard"},
    {ScreenId::SETTINGS, "back_settings"},
    {ScreenId::AUDIO_SETTINGS, "audio_back"},
    {ScreenId::AUDIO_CREDITS, "audio_settings"},
    {ScreenId::SALES, "shop_back"},
    {ScreenId::GEAR_SHOP, "shop_back"},
    {ScreenId::MISSION_BONUS, "mission"},
    {ScreenId::LEAVE_UNSAVED, "leave_stay"},  // back from "leave without saving?" keeps the run
}};

}  // namespace

BackStep back_step(ScreenId screen, bool account_busy, bool run_saved) {
    using Kind = BackStep::Kind;
    if (account_busy || screen == ScreenId::SECOND_CHANCE || screen == ScreenId::REWIND || screen == ScreenId::HOME)
        return {};
    if (screen == ScreenId::RESULTS && !run_saved) return {};
    for (const auto& [from, action] : BACK_ACTIONS)
        if (from == screen) return {Kind::ACTION, action};
    // A screen missing from the table lands here, as RESULTS does once its run is saved.
    return {Kind::HOME, {}};
}

}  // namespace solvane
