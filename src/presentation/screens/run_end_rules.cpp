/*
 * Builds the texts and buttons for pausing, rewinding and finishing a run. The work is split in
 * two: `second_chance_facts` and `results_facts` copy plain values out of the live session,
 * profile and online client, and the view functions decide from those values alone. `results_view`
 * sends practice runs down a separate path and otherwise adds the lines in a fixed order before
 * choosing title, figure and buttons. The rank text is separate, since it can change while the
 * results stay open.
 */
#include "presentation/screens/run_end_rules.h"

#include <algorithm>

#include "application/run_session.h"
#include "infrastructure/local_profile/profile.h"
#include "infrastructure/online/solvane_online.h"
#include "content/risk_lessons.h"
#include "content/road_items.h"
#include "presentation/screens/count_words.h"
#include "presentation/screens/device_prompts.h"
#include "presentation/screens/help_lines.h"

namespace solvane {

namespace {

using Hwindi = TovrinEncounter::Hwindi;

// Uses the same "end" action as the "End run" buttons, so another attempt at saving takes the same
// route as ending the run.
const ScreenButton RETRY_SAVE{"Retry save", "end", true};
const ScreenButton HOME{"Home", "home"};

std::string summary_line(const ResultsFacts& facts) {
    return std::to_string(facts.metres) + " m   ·   " + std::to_string(facts.water) + " water   ·   " +
           count_words(facts.foods, "healthy food", "healthy foods");
}

// Puts the line break first, so the text should already hold its opening line; the results start
// with the summary for that reason.
void add_line(std::string& text, const std::string& line) { text += "\n" + line; }

// The recap closes both kinds of results. The help line depends on `hazy`, which is set only for a
// crash, so a hazy run that ended otherwise does not get it.
void add_recap(std::string& text, const ResultsFacts& facts) {
    add_line(text, risk_recap_line(facts.recap.touched));
    if (facts.recap.explain_focus) add_line(text, std::string(TovrinRiskLessons::FOCUS_LINE));
    if (facts.hazy) add_line(text, help_line(facts.child_line));
}

// Leaves the score text, links and online block at their defaults, so practice shows no figure and
// no rank. Home is offered even when the save failed, unlike after a normal run.
ResultsView practice_results(const ResultsFacts& facts) {
    ResultsView view;
    view.kicker = "TIMEBREAKER PRACTICE";
    view.title = "Practice complete";
    view.text = summary_line(facts);
    add_line(view.text, "+" + std::to_string(facts.momentum_water) + " Champion’s Momentum water");
    if (!facts.error.empty()) add_line(view.text, facts.error);
    add_recap(view.text, facts);
    view.buttons = {facts.saved ? ScreenButton{"Practice again", "veska_practice", true} : RETRY_SAVE, HOME};
    return view;
}

}  // namespace

std::string_view crash_advice(const TovrinRunner& model) {
    // An id of 0 means no crash. The encounter may also be absent from the track or have no advice
    // of its own, and each of these cases falls through to the general line at the end.
    if (model.crash != 0) {
        const auto hit = std::find_if(model.track.begin(), model.track.end(),
                                      [&](const TovrinEncounter& e) { return e.id == model.crash; });
        if (hit != model.track.end()) {
            // Whatever a conductor's arm holds out, running into it is running into a reach.
            const Hwindi offer = hit->is_hwindi_reach() ? Hwindi::REACH : Hwindi::NONE;
            const std::string_view advice = TovrinItems::lookup(hit->kind, hit->variant, offer).crash_advice;
            if (!advice.empty()) return advice;
        }
    }
    return "Watch the road markers ahead.";
}

PanelView pause_view(bool handheld) {
    return {"", "Paused",
            std::string(device_prompt("Swipe left or right to switch lanes, up to jump, and down to roll.", handheld)),
            {{"Resume", "resume", true}, {"End run", "end"}, {"Settings", "paused_settings"}}};
}

SecondChanceFacts second_chance_facts(const TovrinSession& session) {
    SecondChanceFacts facts;
    facts.practice = session.practice();
    facts.error = session.error();
    // Without a model the advice stays empty. The text is copied into a string, so the facts do
    // not depend on the session afterwards.
    if (session.model()) facts.advice = std::string(crash_advice(*session.model()));
    facts.stopwatches = session.profile().stopwatches();
    return facts;
}

PanelView second_chance_view(const SecondChanceFacts& facts) {
    PanelView view{"ONE REWIND PER RUN", "Second Chance", facts.error, {}};
    // An error stands alone as the text, replacing the advice and the offer. The buttons stay the
    // same, so the rewind can be pressed again.
    if (facts.error.empty()) {
        view.text = facts.advice + "\n" +
                    (facts.practice ? std::string("Rewind once for free, then the road slows briefly. Practice "
                                                  "scores stay off the leaderboard.")
                                    : "Go back about three seconds and choose a different route. " +
                                          count_words(facts.stopwatches, "stopwatch", "stopwatches") + " left.");
    }
    view.buttons = {{facts.practice ? "Use Second Chance" : "Use 1 stopwatch", "rewind", true}, {"End run", "end"}};
    return view;
}

// `recap` and `child_line` are not filled here and keep their defaults, so a caller that wants
// them shown must set them before `results_view`.
ResultsFacts results_facts(const TovrinSession& session, const TovrinProfile& profile, const SolvaneOnline& online) {
    ResultsFacts facts;
    facts.practice = session.practice();
    facts.saved = session.saved();
    facts.failed_saves = session.failed_saves();
    facts.error = session.error();
    facts.new_record = session.new_record();
    facts.assisted = session.assisted();
    facts.previous_best = session.previous_best();
    facts.momentum_water = session.momentum_water();
    // Without a model the distances and counts stay 0 and the run does not count as crashed.
    if (session.model()) {
        const TovrinRunner& model = *session.model();
        facts.crashed = model.crash != 0;
        facts.hazy = facts.crashed && model.haze_time > 0.0;
        facts.advice = std::string(crash_advice(model));
        // The cast drops the fraction, so 812.9 metres is shown as 812; the score is cut the same
        // way.
        facts.metres = static_cast<std::int64_t>(model.distance);
        facts.water = model.water;
        facts.foods = model.food_count;
        facts.score = static_cast<std::int64_t>(model.score);
    }
    facts.member = profile.is_member();
    facts.steady_camera = profile.preference_on("steady_camera");
    facts.online_configured = online.configured();
    facts.signed_in = !online.account_id().empty();
    return facts;
}

ResultsView results_view(const ResultsFacts& facts) {
    if (facts.practice) return practice_results(facts);

    ResultsView view;
    view.text = summary_line(facts);
    // For a record, `previous_best` is the mark that was beaten: 400 before and 520 now reads
    // "Previous best 400  ·  +120". Otherwise it is still the personal best.
    if (facts.new_record) {
        add_line(view.text, "Previous best " + std::to_string(facts.previous_best) + "  ·  +" +
                                std::to_string(facts.score - facts.previous_best));
    } else {
        add_line(view.text, "Personal best " + std::to_string(facts.previous_best));
    }
    // Haze takes precedence over the crash advice, so only one reason is given for the crash.
    if (facts.hazy) {
        add_line(view.text, "Hazy vision made the road harder to read.");
    } else if (facts.crashed) {
        add_line(view.text, facts.advice);
    }
    if (facts.assisted) add_line(view.text, "Rewind used · Assisted run");
    // The error comes first, so "Saved on this device." cannot appear beside a message about a
    // failure.
    if (!facts.error.empty()) {
        add_line(view.text, facts.error);
    } else if (facts.member) {
        add_line(view.text, "Saved on this device.");
    }
    add_recap(view.text, facts);

    // A record outranks a crash in the title, since a record run may well have ended in one.
    view.title = facts.new_record ? "NEW HIGH SCORE" : facts.crashed ? "GAME OVER" : "Run complete";
    if (facts.new_record) view.kicker = "★  PERSONAL RECORD  ★";
    view.trophy = facts.new_record;
    view.score = facts.score;
    view.burst = facts.new_record && !facts.steady_camera;
    // The count-up starts from "0" and ends at `score`. With a steady camera, or without a record,
    // the final number is there from the start.
    view.score_text = view.burst ? "0" : std::to_string(facts.score);

    // Returning here holds back "Run again", the online block and the links, so an unsaved run is
    // not left behind by a stray press.
    if (!facts.saved) {
        view.buttons = {RETRY_SAVE};
        if (offers_leave(facts)) view.buttons.push_back({"Leave without saving", "leave_unsaved"});
        return view;
    }
    view.buttons = {{"Run again", "play", true}};
    if (facts.online_configured) {
        if (facts.signed_in) {
            // The rank text is not set here; `live_rank_line` supplies it, so it can be refreshed
            // without rebuilding the results.
            view.online = OnlineBlock::RANK;
            view.online_button = {"Challenge a Friend", "share_challenge", false, false, "", ButtonAccent::GOLD};
        } else {
            view.online = OnlineBlock::JOIN;
            view.online_line = "Got a great score? Join the leaderboard and challenge your friends.";
            view.online_button = {"Join & Rank", "join_rank"};
        }
    }
    view.links = {HOME, {"View Leaderboard", "result_leaderboard"}};
    return view;
}

// After one failed save only the retry is offered; from the second on, leaving is offered too.
// Practice is excluded because its results already have Home.
bool offers_leave(const ResultsFacts& facts) { return !facts.practice && !facts.saved && facts.failed_saves >= 2; }

PanelView leave_unsaved_view() {
    return {"", "Leave without saving?", "Your run will not be kept.",
            {{"Stay", "leave_stay", true}, {"Leave", "leave_confirm"}}};
}

std::string rank_line(std::string_view run_status, const std::optional<ConfirmedRank>& rank) {
    // Checked before the rank, because a rank confirmed earlier would not yet count a run that is
    // still waiting to sync.
    if (run_status == "pending") return "Saved here. Waiting to sync.";
    if (!rank) return "Waiting for a live rank.";
    std::string line = "League rank #" + std::to_string(rank->position) + " · Best " + std::to_string(rank->score);
    // The last part appears only when a gap is known: position 4, score 520 and 35 needed give
    // "League rank #4 · Best 520 · 35 to move up".
    if (rank->needed) line += " · " + std::to_string(*rank->needed) + " to move up";
    return line;
}

// Nothing is cached, so each call reflects the current sync state. The assisted flag is passed on
// so that the rank asked for matches the kind of run.
std::string live_rank_line(const TovrinSession& session, const TovrinProfile& profile, const SolvaneOnline& online) {
    return rank_line(profile.run_status(session.run_id()), online.confirmed_rank(session.assisted()));
}

}  // namespace solvane
