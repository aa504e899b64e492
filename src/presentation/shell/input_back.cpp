#include "presentation/shell/input_back.h"

#include <array>
#include <utility>

namespace solvane {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> BACK_ACTIONS{{
    {"run", "pause"},
    {"paused", "resume"},
    {"account", "leaderboard"},
    {"settings", "back_settings"},
    {"audio_settings", "audio_back"},
    {"audio_credits", "audio_settings"},
    {"sales", "shop_back"},
    {"gear_shop", "shop_back"},
    {"mission_bonus", "mission"},
    {"leave_unsaved", "leave_stay"},  // back from "leave without saving?" keeps the run
}};

}  // namespace

BackStep back_step(std::string_view screen, bool account_busy, bool run_saved) {
    using Kind = BackStep::Kind;
    if (account_busy || screen == "second" || screen == "rewind" || screen == "home") return {};
    if (screen == "results" && !run_saved) return {};
    for (const auto& [from, action] : BACK_ACTIONS)
        if (from == screen) return {Kind::ACTION, action};
    return {Kind::HOME, {}};
}

}  // namespace solvane
