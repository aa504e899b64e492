/*
 * Pins down the wording, button order and flags of the screens shown when a run is paused,
 * rewound, finished or abandoned. The earlier cases fill a plain facts struct, hand it to a view
 * function such as results_view and compare the returned text and buttons, so no drawing is
 * involved. The later ones drive a real TovrinSession over fake file storage: results_facts
 * collects the facts from session, profile and online service, and the same view functions judge
 * them. There the order counts: a storage fault is armed just before finish(), and home() comes
 * after a retry has failed too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "content/risk_lessons.h"
#include "application/run_session.h"
#include "content/road_items.h"
#include "infrastructure/online/solvane_online.h"
#include "infrastructure/profile_test_support.h"
#include "support/fakes.h"
#include "presentation/screens/run_end_rules.h"
#include "support/profile_document_seam.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;
using Fault = testing::FaultFiles::Fault;
using json = nlohmann::json;

// Keeps whatever follows the last newline, so the result has one entry more than the text has
// newlines. An empty text gives one empty entry and a trailing newline adds an empty last entry,
// which lets the exact comparisons below notice a stray line break.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The search position is assigned inside the condition, and start then moves one past the
    // newline; without that step the same newline would be found forever.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF, and the screen texts contain UTF-8 bytes above 127, for example in the middle dot, which
// are negative where char is signed.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A normal run that was saved and ended by the player, as a base for the cases to change.
ResultsFacts finished_run() {
    ResultsFacts facts;
    facts.saved = true;
    facts.metres = 412;
    facts.water = 23;
    facts.foods = 4;
    facts.score = 1500;
    // Kept above the score of 1500 so that the base run is no record. Cases that set new_record
    // also raise the score or lower this value, which keeps the facts consistent with each other.
    facts.previous_best = 1800;
    // Filled in although the base run did not crash: the view has to leave it out by looking at
    // crashed, not by finding the advice empty.
    facts.advice = "Crate hit. Jump or change lanes.";
    return facts;
}

// A non-zero reach_from_lane, on either side, wins over the kind: a KOMBI with reach 1 yields the
// reaching-arm line, while the same kind with reach 0 yields the kombi line. Kinds without advice
// of their own, such as WATER, fall back to the general line.
TEST(CrashAdvice, NamesWhatEndedTheRunWithTheReachTestFirst) {
    struct Case {
        Kind kind;
        int reach_from_lane;
        bool in_track;
        const char* advice;
    };
    for (const Case& c : {Case{Kind::CRATE, 0, true, "Crate hit. Jump or change lanes."},
                          {Kind::BAR, 0, true, "Barrier hit. Roll or change lanes."},
                          {Kind::KOMBI, 0, true, "Kombi hit. Change lanes early."},
                          {Kind::PUDDLE, 0, true, "Puddle hit. Jump or change lanes."},
                          {Kind::KOMBI, 1, true, "Reaching arm. Move to a clear lane."},
                          {Kind::CRATE, -1, true, "Reaching arm. Move to a clear lane."},
                          {Kind::ALCOHOL, 0, true, "Watch the road markers ahead."},
                          {Kind::WATER, 0, true, "Watch the road markers ahead."},
                          {Kind::CRATE, 0, false, "Watch the road markers ahead."}}) {
        SCOPED_TRACE(std::string(kind_name(c.kind)) + " reach " + std::to_string(c.reach_from_lane));
        TovrinRunner model(7, TovrinItems::looks());
        TovrinEncounter hit(31, c.kind, 0, 40.0);
        hit.reach_from_lane = c.reach_from_lane;
        // A BAR with another id comes first in the track, so a lookup that took the first
        // encounter instead of matching the crash id would answer with the barrier line and fail.
        model.track = {TovrinEncounter(30, Kind::BAR, 1, 38.0), hit};
        // 99 matches no encounter in the track, which stands for a crash whose obstacle can no
        // longer be found; the general line is expected then.
        model.crash = c.in_track ? 31 : 99;
        EXPECT_EQ(crash_advice(model), c.advice);
    }
}

TEST(CrashAdvice, NoCrashGivesTheGeneralLine) {
    TovrinRunner model(7, TovrinItems::looks());
    model.track = {TovrinEncounter(0, Kind::CRATE, 0, 40.0)};  // id 0 is a real id, but crash 0 means none
    model.crash = 0;
    EXPECT_EQ(crash_advice(model), "Watch the road markers ahead.");
}

TEST(PauseScreen, OffersResumeEndAndSettings) {
    // The flag selects the wording of the controls: true gives the swipe text, false the keyboard
    // text. Both are spelled out because a change of controls has to reach both.
    const PanelView view = pause_view(true);
    EXPECT_EQ(view.kicker, "");
    EXPECT_EQ(view.title, "Paused");
    EXPECT_EQ(view.text, "Swipe left or right to switch lanes, up to jump, and down to roll.");
    EXPECT_EQ(pause_view(false).text,
              "Left or right (A, D) to switch lanes, up (W or Space) to jump, and down (S) to roll.");
    EXPECT_EQ(view.buttons, (std::vector<ScreenButton>{
                                {"Resume", "resume", true}, {"End run", "end"}, {"Settings", "paused_settings"}}));
}

// An error replaces the whole text, crash advice and stopwatch count included, but leaves the
// buttons alone so the player can try the charge again. Practice uses its own text and button.
TEST(SecondChance, TextForNormalPracticeAndFailedCharge) {
    struct Case {
        bool practice;
        const char* error;
        const char* text;
        const char* rewind_button;
    };
    const char* stopwatch_error = TovrinSession::STOPWATCH_ERROR;
    for (const Case& c : {
             Case{false, "",
                  "Kombi hit. Change lanes early.\nGo back about three seconds and choose a different route. "
                  "4 stopwatches left.",
                  "Use 1 stopwatch"},
             {true, "",
              "Kombi hit. Change lanes early.\nRewind once for free, then the road slows briefly. Practice scores "
              "stay off the leaderboard.",
              "Use Second Chance"},
             {false, stopwatch_error, stopwatch_error, "Use 1 stopwatch"},
         }) {
        SCOPED_TRACE(c.text);
        // The stock of 4 goes into all three cases, yet only the normal offer prints it; practice
        // rewinds are free and ignore it.
        const PanelView view = second_chance_view({c.practice, c.error, "Kombi hit. Change lanes early.", 4});
        EXPECT_EQ(view.kicker, "ONE REWIND PER RUN");
        EXPECT_EQ(view.title, "Second Chance");
        EXPECT_EQ(view.text, c.text);
        EXPECT_EQ(view.buttons,
                  (std::vector<ScreenButton>{{c.rewind_button, "rewind", true}, {"End run", "end"}}));
    }
}

// Collects the texts of the rewind offer and of both results variants, saved and unsaved, and
// searches them in lower case, so that a capitalised Stopwatch on a button is caught as well.
TEST(PracticeTexts, NeverMentionStopwatches) {
    std::vector<std::string> shown;
    const PanelView offer = second_chance_view({true, "", "Crate hit. Jump or change lanes.", 0});
    shown.push_back(offer.text);
    for (const ScreenButton& b : offer.buttons) shown.push_back(b.text);
    for (const bool saved : {true, false}) {
        ResultsFacts facts = finished_run();
        facts.practice = true;
        facts.saved = saved;
        // Three failures is past the point at which a normal run gains an extra button, so the
        // search also covers a practice screen with several failed saves behind it.
        facts.failed_saves = saved ? 0 : 3;
        facts.error = saved ? "" : TovrinSession::SAVE_ERROR;
        const ResultsView results = results_view(facts);
        shown.insert(shown.end(), {results.kicker, results.title, results.text});
        for (const ScreenButton& b : results.buttons) shown.push_back(b.text);
    }
    for (const std::string& text : shown) EXPECT_EQ(lowered(text).find("stopwatch"), std::string::npos) << text;
}

// A record outranks a crash: a run that is both is titled NEW HIGH SCORE, not GAME OVER, and has
// the trophy. The crash advice follows crashed alone, so it still appears under the record title.
TEST(Results, TitleKickerTrophyAndCrashLineByHowTheRunEnded) {
    struct Case {
        bool new_record, crashed;
        const char* title;
        const char* kicker;
        bool crash_line;
    };
    for (const Case& c : {Case{true, true, "NEW HIGH SCORE", "★  PERSONAL RECORD  ★", true},
                          {true, false, "NEW HIGH SCORE", "★  PERSONAL RECORD  ★", false},
                          {false, true, "GAME OVER", "", true},
                          {false, false, "Run complete", "", false}}) {
        SCOPED_TRACE(c.title + std::string(c.crashed ? " crashed" : " ended"));
        ResultsFacts facts = finished_run();
        facts.new_record = c.new_record;
        facts.crashed = c.crashed;
        if (c.new_record) facts.score = 2100;
        const ResultsView view = results_view(facts);
        EXPECT_EQ(view.title, c.title);
        EXPECT_EQ(view.kicker, c.kicker);
        EXPECT_EQ(view.trophy, c.new_record);
        const auto lines = lines_of(view.text);
        // Whole lines are counted, so the advice must stand on a line of its own and appear
        // exactly once after a crash.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), facts.advice), c.crash_line ? 1 : 0);
    }
}

// Fixes the order of the lines as well as their wording: totals, best score, crash line, rewind
// note, save state, recap, then the help line. Comparing the complete list means that a line that
// should be absent fails the case just like a missing one.
TEST(Results, SummaryLines) {
    struct Case {
        const char* name;
        bool new_record, crashed, hazy, assisted, member;
        const char* error;
        std::vector<std::string> lines;
    };
    const std::string first = "412 m   ·   23 water   ·   4 healthy foods";
    // Must outlive the cases below, because they store the pointer from its c_str() and would
    // dangle if this were a temporary.
    const std::string save_error = TovrinSession::SAVE_ERROR;
    const std::string none = "No risky items touched this run.";
    // Expected only in the two hazy cases. Its number is the child_line that the loop sets to 116,
    // so the text is assembled from the facts, not fixed.
    const std::string help = "Get help: talk to the clinic nurse or a school counsellor, or call Childline free on 116.";
    const std::vector<Case> cases = {
        {"ended by the player", false, false, false, false, false, "", {first, "Personal best 1800", none}},
        {"crash, clear vision", false, true, false, false, false, "",
         {first, "Personal best 1800", "Crate hit. Jump or change lanes.", none}},
        {"crash, hazy vision", false, true, true, false, false, "",
         {first, "Personal best 1800", "Hazy vision made the road harder to read.", none, help}},
        {"new record after a rewind", true, true, false, true, false, "",
         {first, "Previous best 1800  ·  +700", "Crate hit. Jump or change lanes.", "Rewind used · Assisted run", none}},
        {"member", false, false, false, false, true, "", {first, "Personal best 1800", "Saved on this device.", none}},
        {"member, save failed", false, false, false, false, true, save_error.c_str(),
         {first, "Personal best 1800", save_error, none}},
        {"guest, save failed", false, true, true, true, false, save_error.c_str(),
         {first, "Personal best 1800", "Hazy vision made the road harder to read.", "Rewind used · Assisted run",
          save_error, none, help}},
    };
    // In the record case the score becomes 2500 against a best of 1800, which gives the +700 on
    // its second line. Hazy vision replaces the crash advice instead of adding to it. A member
    // sees either the device note or the error, never both; a guest gets no note when the save
    // worked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultsFacts facts = finished_run();
        facts.new_record = c.new_record;
        facts.crashed = c.crashed;
        facts.hazy = c.hazy;
        facts.assisted = c.assisted;
        facts.member = c.member;
        facts.error = c.error;
        // Derived from the error so that no case can claim a saved run and a save error at once.
        facts.saved = facts.error.empty();
        facts.child_line = "116";
        if (c.new_record) facts.score = 2500;
        EXPECT_EQ(lines_of(results_view(facts).text), c.lines);
    }
}

// Touches are grouped by name in order of first appearance and their costs added up: 120 + 200 +
// 92 gives 412 points, with Beer Can ×2 ahead of Vape. One touch uses the singular for both item
// and point. The focus line depends on its own flag and follows even when nothing was touched.
TEST(Results, RecapNamesTheRiskyItemsTouchedAndExplainsFocusOnce) {
    struct Case {
        const char* name;
        std::vector<RiskTouch> touched;
        bool explain_focus;
        std::vector<std::string> recap;
    };
    const std::string focus(TovrinRiskLessons::FOCUS_LINE);
    const std::vector<Case> cases = {
        {"none", {}, false, {"No risky items touched this run."}},
        {"one, a single point", {{4, "Glue Tin", 1}}, false, {"Risky item this run: Glue Tin · cost 1 point"}},
        {"a kind twice, in the order first touched",
         {{4, "Beer Can", 120}, {9, "Vape", 200}, {12, "Beer Can", 92}},
         true,
         {"Risky items this run: Beer Can ×2, Vape · cost 412 points", focus}},
        {"none, first results", {}, true, {"No risky items touched this run.", focus}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultsFacts facts = finished_run();
        facts.recap = {c.touched, c.explain_focus};
        // The 412 here is the base run's distance and only happens to equal the points total of
        // the third case.
        std::vector<std::string> expected = {"412 m   ·   23 water   ·   4 healthy foods", "Personal best 1800"};
        expected.insert(expected.end(), c.recap.begin(), c.recap.end());
        EXPECT_EQ(lines_of(results_view(facts).text), expected);
    }
}

// Zero takes the plural, just like two; only a count of exactly one is singular.
TEST(Results, CountsOfOneAreSingular) {
    struct Case {
        std::int64_t count;
        const char* summary;
        const char* offer;
    };
    for (const Case& c : {Case{0, "0 healthy foods", "0 stopwatches left."}, {1, "1 healthy food", "1 stopwatch left."},
                          {2, "2 healthy foods", "2 stopwatches left."}}) {
        SCOPED_TRACE(c.count);
        ResultsFacts facts = finished_run();
        facts.foods = c.count;
        // The text before the count and the newline after it anchor the match on both sides.
        // Without the newline, the singular "1 healthy food" would also be found inside "1 healthy
        // foods".
        EXPECT_NE(results_view(facts).text.find(std::string("23 water   ·   ") + c.summary + "\n"), std::string::npos);
        SecondChanceFacts offer;
        offer.advice = "Crate hit. Jump or change lanes.";
        offer.stopwatches = c.count;
        const std::string text = second_chance_view(offer).text;
        // Compares the tail only, because the stopwatch count closes the offer text.
        EXPECT_EQ(text.substr(text.size() - std::string(c.offer).size()), c.offer);
    }
}

// For a record the figure starts at "0" while score already holds the target of 1500, so the
// screen can count up to it. The steady camera setting suppresses both the count and the burst and
// shows the final number at once.
TEST(Results, ScoreFigureCountsUpOnlyForARecordWithoutSteadyCamera) {
    struct Case {
        bool new_record, steady_camera;
        const char* shown;
        bool burst;
    };
    for (const Case& c : {Case{true, false, "0", true}, {true, true, "1500", false}, {false, false, "1500", false},
                          {false, true, "1500", false}}) {
        SCOPED_TRACE(std::to_string(c.new_record) + std::to_string(c.steady_camera));
        ResultsFacts facts = finished_run();
        // Lower than the score in all four cases, which shows that the view trusts new_record and
        // does not compare the scores itself: with the flag off there is no burst even though 1500
        // beats 900.
        facts.previous_best = 900;
        facts.new_record = c.new_record;
        facts.steady_camera = c.steady_camera;
        const ResultsView view = results_view(facts);
        EXPECT_EQ(view.score_text, c.shown);
        EXPECT_EQ(view.score, 1500);
        EXPECT_EQ(view.burst, c.burst);
    }
}

// One failed save offers nothing but another try; from the second failure on, leaving is offered
// as well. Retry save sends the same "end" action as End run, so a retry goes through the normal
// finish again.
TEST(Results, UnsavedRunShowsOnlyRetrySaveUntilARetryHasFailed) {
    struct Case {
        int failed_saves;
        std::vector<ScreenButton> buttons;
    };
    const ScreenButton retry{"Retry save", "end", true};
    for (const Case& c : {Case{1, {retry}}, {2, {retry, {"Leave without saving", "leave_unsaved"}}},
                          {5, {retry, {"Leave without saving", "leave_unsaved"}}}}) {
        SCOPED_TRACE(c.failed_saves);
        ResultsFacts facts = finished_run();
        facts.saved = false;
        facts.failed_saves = c.failed_saves;
        facts.error = TovrinSession::SAVE_ERROR;
        // Switched on so that the missing online block can only come from the run being unsaved; a
        // saved run with this setting would show one.
        facts.online_configured = true;
        const ResultsView view = results_view(facts);
        EXPECT_EQ(view.buttons, c.buttons);
        EXPECT_EQ(view.online, OnlineBlock::NONE);
        EXPECT_TRUE(view.links.empty());
    }
}

// Practice leaves out the personal best, the crash advice and the score figure, and stays off the
// online block. Home is present whether or not the save worked, so practice needs no separate way
// to leave unsaved.
TEST(Results, PracticeRunHasItsOwnButtonsAndMomentumLine) {
    struct Case {
        bool saved;
        std::vector<ScreenButton> buttons;
        std::vector<std::string> lines;
    };
    const std::string first = "412 m   ·   23 water   ·   4 healthy foods";
    const std::string error = TovrinSession::SAVE_ERROR;
    for (const Case& c : {Case{true, {{"Practice again", "veska_practice", true}, {"Home", "home"}},
                               {first, "+9 Champion’s Momentum water", "No risky items touched this run."}},
                          {false, {{"Retry save", "end", true}, {"Home", "home"}},
                           {first, "+9 Champion’s Momentum water", error, "No risky items touched this run."}}}) {
        SCOPED_TRACE(c.saved);
        ResultsFacts facts = finished_run();
        facts.practice = true;
        facts.crashed = true;
        facts.momentum_water = 9;
        facts.saved = c.saved;
        // Two failures would bring up Leave without saving on a normal run; here the buttons must
        // stay Retry save and Home.
        facts.failed_saves = c.saved ? 0 : 2;
        facts.error = c.saved ? "" : error;
        facts.online_configured = true;
        const ResultsView view = results_view(facts);
        EXPECT_EQ(view.kicker, "TIMEBREAKER PRACTICE");
        EXPECT_EQ(view.title, "Practice complete");
        EXPECT_EQ(lines_of(view.text), c.lines);
        EXPECT_EQ(view.buttons, c.buttons);
        EXPECT_EQ(view.online, OnlineBlock::NONE);
        EXPECT_TRUE(view.links.empty());
        EXPECT_EQ(view.score_text, "") << "no score figure";
        EXPECT_FALSE(view.trophy);
    }
}

// Whether a backend is configured is decided first, then signed_in picks between joining and
// ranking. Without a backend the block is NONE and its button equals a default ScreenButton, while
// the main button and both links stay the same in all cases.
TEST(Results, OnlineBlockForGuestMemberAndNoBackend) {
    struct Case {
        const char* name;
        bool configured, signed_in;
        OnlineBlock block;
        const char* line;
        ScreenButton button;
    };
    for (const Case& c :
         {Case{"guest", true, false, OnlineBlock::JOIN,
               "Got a great score? Join the leaderboard and challenge your friends.", {"Join & Rank", "join_rank"}},
          {"member", true, true, OnlineBlock::RANK, "", {"Challenge a Friend", "share_challenge", false, false, "", ButtonAccent::GOLD}},
          {"not configured", false, false, OnlineBlock::NONE, "", {}}}) {
        SCOPED_TRACE(c.name);
        ResultsFacts facts = finished_run();
        facts.online_configured = c.configured;
        facts.signed_in = c.signed_in;
        const ResultsView view = results_view(facts);
        EXPECT_EQ(view.buttons, (std::vector<ScreenButton>{{"Run again", "play", true}}));
        EXPECT_EQ(view.online, c.block);
        EXPECT_EQ(view.online_line, c.line);
        EXPECT_EQ(view.online_button, c.button);
        EXPECT_EQ(view.links,
                  (std::vector<ScreenButton>{{"Home", "home"}, {"View Leaderboard", "result_leaderboard"}}));
    }
}

// The ranks are keyed by the assisted flag written as text, "false" or "true", and a run reads
// only the entry of its own mode. A pending status wins even when a rank is known, since that rank
// cannot include this run yet.
TEST(RankLine, PendingFirstThenConfirmedRankThenWaiting) {
    struct Case {
        const char* name;
        const char* status;
        json ranks;
        bool assisted;
        const char* line;
    };
    // The JSON library turns a braced list into an object when each element is a pair starting
    // with a string, so these literals are nested objects, not arrays.
    const json needed_null = {{"false", {{"assisted", false}, {"position", 3}, {"score", 1200}, {"needed", nullptr}}}};
    const json needed_absent = {{"false", {{"assisted", false}, {"position", 3}, {"score", 1200}}}};
    const json needed_40 = {{"true", {{"assisted", true}, {"position", 12}, {"score", 900}, {"needed", 40}}}};
    // The position is a string, the score is far beyond any 64-bit integer and needed is negative.
    // The entry is refused as a whole: no partial rank is printed, just the waiting line.
    const json hostile = {{"false", {{"position", "3"}, {"score", 1e300}, {"needed", -5}}}};
    for (const Case& c : {
             Case{"needed null", "recorded", needed_null, false, "League rank #3 · Best 1200"},
             {"needed absent", "recorded", needed_absent, false, "League rank #3 · Best 1200"},
             {"needed given", "recorded", needed_40, true, "League rank #12 · Best 900 · 40 to move up"},
             {"still pending", "pending", needed_null, false, "Saved here. Waiting to sync."},
             {"rank of the other mode", "recorded", needed_40, false, "Waiting for a live rank."},
             {"no ranks", "recorded", json::object(), false, "Waiting for a live rank."},
             {"unknown run", "", json::object(), true, "Waiting for a live rank."},
             {"damaged entry", "recorded", hostile, false, "Waiting for a live rank."},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rank_line(c.status, confirmed_rank(c.ranks, c.assisted)), c.line);
    }
}

// Stay comes first and carries the flag that Resume and Run again carry on their screens; dropping
// the run takes the second button.
TEST(LeaveWithoutSaving, AsksBeforeDroppingTheRun) {
    const PanelView view = leave_unsaved_view();
    EXPECT_EQ(view.text, "Your run will not be kept.");
    EXPECT_EQ(view.buttons, (std::vector<ScreenButton>{{"Stay", "leave_stay", true}, {"Leave", "leave_confirm"}}));
}

// A guest run settled into a profile whose storage can be made to fail at any step.
struct UnsavedRun {
    // Declaration order is construction order: the online service, the profile and the session all
    // use world, so it has to come first, and it is then destroyed last.
    testing::ProfileWorld world;
    testing::FakeHttp http;
    SolvaneOnline online{ProjectSettings{}, http, world.files, world.clock, world.random, testing::FOLDER};
    std::unique_ptr<TovrinProfile> profile = world.open();
    // The lambda captures this to reach the fake random source, so the struct has to stay where it
    // was built for as long as the session lives.
    TovrinSession session{*profile, [this](std::uint8_t* out, std::size_t n) { return world.random.fill(out, n); }};

    // Leaves a started run with known totals that is not settled yet; each test calls finish()
    // itself, after arming a fault if it wants one.
    UnsavedRun() {
        session.begin(7);
        session.staged_runner().water = 17;
        session.staged_runner().score = 2400.0;
        session.staged_runner().time = 75.0;
    }
    // The next save fails at the given step of its own.
    void fail_save_at(int step) { world.files.inject(Fault::FAIL, static_cast<int>(world.files.steps.size()) + step); }
    ResultsFacts facts() const { return results_facts(session, *profile, online); }
};

TEST(Results, FactsComeFromTheSessionItsRunAndTheProfile) {
    UnsavedRun run;
    TovrinRunner& model = run.session.staged_runner();
    // The expected 412 shows that metres are cut off, not rounded; rounding would give 413.
    model.distance = 412.9;
    model.food_count = 4;
    model.haze_time = 1.5;
    // The obstacle has to be in the track under the crash id, because the advice is looked up
    // there; 55 leads to the barrier line.
    model.track = {TovrinEncounter(55, Kind::BAR, 0, 412.0)};
    model.crash = 55;
    run.session.finish();
    const ResultsFacts facts = run.facts();
    EXPECT_TRUE(facts.saved);
    EXPECT_EQ(facts.metres, 412);
    EXPECT_EQ(facts.water, 17);
    EXPECT_EQ(facts.foods, 4);
    EXPECT_EQ(facts.score, 2400);
    EXPECT_TRUE(facts.crashed);
    EXPECT_TRUE(facts.hazy);
    EXPECT_EQ(facts.advice, "Barrier hit. Roll or change lanes.");
    EXPECT_FALSE(facts.member);
    EXPECT_FALSE(facts.online_configured);
    EXPECT_FALSE(facts.steady_camera);
}

// Follows the player's whole path: first save fails, retry fails, leave is confirmed. Afterwards
// both the profile in memory and the one reopened from disk must equal the copies taken at the
// start.
TEST(LeaveWithoutSaving, OfferedAfterAFailedRetryAndLeavesTheProfileAsItWas) {
    UnsavedRun run;
    const TovrinProfile::Document before = ProfileDocumentSeam::document(*run.profile);
    const std::map<std::string, std::string> disk_before = run.world.files.disk;

    run.fail_save_at(0);  // storage full: the first write of the save fails
    run.session.finish();
    ASSERT_FALSE(run.session.saved());
    EXPECT_EQ(results_view(run.facts()).buttons.size(), 1u) << "only Retry save after the first failure";

    // Has to be armed again, since the first failure has already moved the step log past the old
    // index.
    run.fail_save_at(0);
    run.session.finish();  // Retry save
    ASSERT_FALSE(run.session.saved());
    EXPECT_TRUE(offers_leave(run.facts()));

    run.session.home();  // Leave, confirmed
    EXPECT_EQ(run.session.state(), TovrinSession::State::HOME);
    // After home() this call must do nothing. If it settled the run, the water and the document
    // compared next would have changed.
    run.session.finish();  // a late "end" from the screen left behind
    EXPECT_EQ(ProfileDocumentSeam::document(*run.profile), before);
    EXPECT_EQ(run.profile->water(), before["water"].get<std::int64_t>());

    run.world.files.restart();
    // Checks the files that existed before the run, so a leftover extra file does not fail the
    // test, but a changed or lost one does.
    for (const auto& [path, contents] : disk_before) EXPECT_EQ(run.world.files.disk[path], contents) << path;
    EXPECT_EQ(ProfileDocumentSeam::document(*run.world.open()), before);
}

TEST(LeaveWithoutSaving, WhicheverStepFailedTheRunIsGoneAndCanCountOnlyOnce) {
    // Whichever step of the first save fails, a restart after leaving finds no trace of the run,
    // and should the same run id ever be settled again, its receipt lets it count once.
    for (int step = 0; step < 12; ++step) {
        SCOPED_TRACE(step);
        // Built anew for each step, so that no fault or file from the previous round can affect
        // this one.
        UnsavedRun run;
        const std::int64_t water = run.profile->water();
        run.fail_save_at(step);
        run.session.finish();
        if (run.session.saved()) continue;  // the failed step did not matter to this save
        // The retry fails at its very first step whichever step broke the first save, so every
        // round that gets here reaches the leave offer with two failures.
        run.fail_save_at(0);
        run.session.finish();
        ASSERT_TRUE(offers_leave(run.facts()));
        run.session.home();
        EXPECT_EQ(run.profile->water(), water);

        run.world.files.restart();
        auto reloaded = run.world.open();
        // An empty status means the reopened profile holds no receipt for this run id.
        EXPECT_EQ(reloaded->run_status(run.session.run_id()), "");
        EXPECT_EQ(reloaded->water(), water);
        // Repeats the run's own totals: 17 water, score 2400 and 75.0 of run time given as 75000.
        // The second call below succeeds as well but adds nothing, so the water ends at 17 above
        // the start, not 34.
        EXPECT_TRUE(reloaded->settle(run.session.run_id(), 17, 2400, false, 75000, 7, TovrinRunner::RULES));
        EXPECT_EQ(reloaded->water(), water + 17);
        EXPECT_TRUE(reloaded->settle(run.session.run_id(), 17, 2400, false, 75000, 7, TovrinRunner::RULES));
        EXPECT_EQ(reloaded->water(), water + 17) << "the receipt keeps the run from counting twice";
    }
}

}  // namespace
}  // namespace solvane
