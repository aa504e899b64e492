// What the screens that end or interrupt a run show: the pause overlay, the Second Chance offer,
// the results with their summary and live rank line, and the advice about what ended the run.
// Plain decisions over plain facts, so every text and button is checked without a display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "infrastructure/online/online_views.h"
#include "presentation/screens/panel_view.h"
#include "presentation/screens/run_recap.h"

namespace solvane {

class SolvaneOnline;
class TovrinProfile;
class TovrinRunner;
class TovrinSession;

// One line about what ended the run; a conductor's reaching arm is named whatever its kind.
std::string_view crash_advice(const TovrinRunner& model);

// On a phone it names the swipes, on a desktop the keys.
PanelView pause_view(bool handheld);

struct SecondChanceFacts {
    bool practice = false;
    std::string error;  // a stopwatch charge that could not be saved
    std::string advice;
    std::int64_t stopwatches = 0;
};
SecondChanceFacts second_chance_facts(const TovrinSession& session);
PanelView second_chance_view(const SecondChanceFacts& facts);

struct ResultsFacts {
    bool practice = false;
    bool saved = false;
    int failed_saves = 0;
    std::string error;
    bool new_record = false;
    bool crashed = false;
    bool hazy = false;  // the crash came while the vision was hazy
    std::string advice;
    bool assisted = false;
    std::int64_t metres = 0, water = 0, foods = 0, score = 0, previous_best = 0, momentum_water = 0;
    bool member = false;
    bool steady_camera = false;
    bool online_configured = false;
    bool signed_in = false;
    // Under the results' own lines: the run's risky items, the line on focus once, and after a
    // hazy crash where to get help.
    RunRecap recap;
    std::string child_line;  // empty: no child line is named
};
ResultsFacts results_facts(const TovrinSession& session, const TovrinProfile& profile, const SolvaneOnline& online);

enum class OnlineBlock { NONE, JOIN, RANK };

struct ResultsView {
    std::string kicker, title, text;
    bool trophy = false;
    std::string score_text;  // what the score figure shows when the screen opens; empty: no figure (practice)
    std::int64_t score = 0;
    bool burst = false;      // the figure counts up to `score` with confetti
    std::vector<ScreenButton> buttons;
    OnlineBlock online = OnlineBlock::NONE;
    std::string online_line;  // the invitation to join; the rank line follows the online client
    ScreenButton online_button;
    std::vector<ScreenButton> links;  // one row of two equal buttons at the bottom
};
ResultsView results_view(const ResultsFacts& facts);

// A save that failed on retry too: storage may be full or read-only, so the player may leave.
bool offers_leave(const ResultsFacts& facts);
PanelView leave_unsaved_view();

// The rank line, from the run's state in the profile and the ranks the server confirmed.
std::string rank_line(std::string_view run_status, const std::optional<ConfirmedRank>& rank);
// The rank line of the session's run as the profile and the online client have it now.
std::string live_rank_line(const TovrinSession& session, const TovrinProfile& profile, const SolvaneOnline& online);

}  // namespace solvane
