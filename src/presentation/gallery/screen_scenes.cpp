/*
 * Brings a shell into the state a screenshot needs, by the actions a player would take and by
 * values staged into the profile, the session and the online client. A table leads from a scene's
 * name to its variants, each a function over the shell and its client; stage_screen_scene() finds
 * the pair and runs it once. Order matters inside a variant: profile and client values go in
 * before the action that opens a screen or starts a run, and whatever is staged after that needs a
 * call that shows the screen again.
 */
#include "presentation/gallery/screen_scenes.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "content/daily_quiz.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

namespace {

using State = TovrinSession::State;
using Stage = std::function<void(TovrinShell&, SolvaneOnline&)>;

// 10,800 ticks, the bound on run_until_crash(): a run that meets nothing still ends the loop, and
// the shell is then left running.
constexpr int MAX_RUN_TICKS = 60 * 180;
constexpr int RUN_TICKS_BEFORE_ENDING = 60 * 9;
constexpr std::int64_t EARLIER_BEST = 9000;  // above any run a scene plays, so no record
// member() gives this one id to both the online client and the shell, so the two agree on who is
// signed in.
const char* const MEMBER_ACCOUNT = "0f8e2d3c-1b4a-4c5d-9e6f-7a8b9c0d1e2f";

// Called before the run starts by the results scenes that should not end in a record; the "record"
// variant leaves it out.
void earlier_best(TovrinShell& shell) {
    TovrinProfile::Staged progress;
    progress.league_best = EARLIER_BEST;
    shell.profile().stage(progress);
}

// Both practice variants choose this hero before start_run(true), which takes the place of the
// play action there.
void timebreaker(TovrinShell& shell) {
    TovrinProfile::Staged progress;
    progress.hero = TovrinSession::TIMEBREAKER;
    shell.profile().stage(progress);
}

// The "hazy" results need this, as that run ends in a crash: with no stopwatch to spend, it is to
// lead to the results and not to the second-chance offer.
void no_stopwatches(TovrinShell& shell) {
    TovrinProfile::Staged progress;
    progress.stopwatches = 0;
    shell.profile().stage(progress);
}

// Nobody steers, so the road's first obstacle in the lane ends it.
void run_until_crash(TovrinShell& shell, bool hazy = false) {
    for (int i = 0; i < MAX_RUN_TICKS && shell.session().state() == State::RUNNING; ++i) {
        // Written anew before each tick, so whatever a tick takes off it, the crash still comes in
        // the haze.
        if (hazy) shell.session().staged_runner().haze_time = 3.0;
        shell.tick();
        // One frame follows each tick and lasts just as long, so the picture keeps pace with the
        // run without a real clock.
        shell.frame(TovrinRunner::TICK_SECONDS);
    }
}

// Ends the run by the player's own action, where run_until_crash() leaves it to an obstacle.
void run_then_end(TovrinShell& shell) {
    for (int i = 0; i < RUN_TICKS_BEFORE_ENDING; ++i) {
        shell.tick();
        shell.frame(TovrinRunner::TICK_SECONDS);
    }
    shell.action("end");
}

// As after a failed retry on a full disk: the scene's saves are in memory and never fail.
void unsaved_result(TovrinShell& shell) {
    earlier_best(shell);
    shell.action("play");
    run_then_end(shell);
    // The failure is laid over the result only after the run has ended. The results are on screen
    // by then, so show_state() has to follow to show the error.
    TovrinSession::Staged unsaved;
    unsaved.saved = false;
    unsaved.error = TovrinSession::SAVE_ERROR;
    unsaved.failed_saves = 2;
    shell.session().stage(unsaved);
    shell.show_state();
}

void answer_first_topic(TovrinShell& shell, bool right) {
    shell.action("mission");
    // Looked up for the quiz day the profile holds, so right and wrong come out as meant on
    // whatever day the scene is staged.
    const int correct = TovrinDailyQuiz::question(shell.profile().quiz_day(), 0).correct;
    // Answers are numbered 0 to 2. With a correct answer of 2 the wrong pick is (2 + 1) % 3 = 0,
    // so it stays in range and cannot be the right one.
    shell.action("quiz_answer/" + std::to_string(right ? correct : (correct + 1) % 3));
}

// A board of twelve as the client holds a server's list: the second entry was damaged (no name)
// and the challenger stands fourth.
BoardPlaces board_fixture() {
    const char* const names[] = {"Ravu K",  "",      "Miruva", "Kito Lan", "Ozi",     "Dalune",
                                 "Lirae M", "Veska", "Tumi",   "Naledi",   "Sipho 7", "Zanele"};
    BoardPlaces places;
    // Rank and score come from the position in the list, so the nameless entry becomes an empty
    // place without moving the others: the third runner keeps rank 3 and 12400 - 730 * 2 = 10940.
    for (int i = 0; i < 12; ++i) {
        if (names[i][0] == '\0') places.emplace_back();
        else places.push_back(BoardRow{names[i], 12400 - 730 * i, i + 1});
    }
    return places;
}

// A leaderboard over the home street, fed with what the online client would hold.
void board_scene(TovrinShell& s, SolvaneOnline& online, const SolvaneOnline::Staged& board) {
    SolvaneOnline::Staged fetching;
    fetching.board.loading = true;  // as if a fetch were under way, so none is sent
    online.stage(fetching);
    s.action("leaderboard");
    online.stage(board);
    // The screen was opened on the loading state, so it has to be updated before it shows the
    // board staged after it.
    s.update_online_screen();
}

// Marking the board live is what tells an empty list from a missing one: the "empty" variant
// passes no places through here, while "unavailable" stages a default state that never sets the
// flag.
SolvaneOnline::Staged shown_board(BoardPlaces places) {
    SolvaneOnline::Staged board;
    board.board.places = std::move(places);
    board.board.live = true;
    return board;
}

// The opening action picks the form, "account" to sign in or "join_rank" to register. The state is
// staged first, so the action already meets a client with or without a backend; sign-ups are on
// only together with the backend.
void account_scene(TovrinShell& s, SolvaneOnline& online, bool configured, const char* opening) {
    SolvaneOnline::Staged state;
    state.configured = configured;
    state.registration_enabled = configured;
    online.stage(state);
    s.action(opening);
}

// Signed in with a stand-in that no server would take, so no request leaves the machine.
void member(TovrinShell& s, SolvaneOnline& online, const char* runner_id) {
    SolvaneOnline::Staged state;
    state.account_id = MEMBER_ACCOUNT;
    state.signed_in = true;
    state.runner_id = runner_id;
    state.alias = "Kito Lan";
    state.status = "Signed in.";
    online.stage(state);
    // Follows the staged sign-in, so the shell changes to the account when the client already
    // holds it.
    s.use_account(MEMBER_ACCOUNT);
}

// The results of a run with a backend but without sign-ups; a member without tokens.
SolvaneOnline::Staged results_state(const char* account_id, std::optional<ConfirmedRank> rank = std::nullopt) {
    SolvaneOnline::Staged state;
    state.registration_enabled = false;
    state.account_id = account_id;
    state.standard_rank = rank;
    return state;
}

// The lineup or the hero shop opened on one hero.
void browse(TovrinShell& shell, ScreenId screen, int hero) {
    // The hero is set before the screen opens, so that it opens on that hero.
    shell.set_preview_hero(hero);
    shell.open_screen(screen);
}

// Callers stage the amount before they open the screen that shows it.
void wallet(TovrinShell& shell, std::int64_t water) {
    TovrinProfile::Staged progress;
    progress.water = water;
    shell.profile().stage(progress);
}

// Built once, on the first call, and shared by the three public functions. The variants sit in a
// vector and not in a map because their order counts: the first one listed is what an empty
// variant name gets.
const std::map<std::string, std::vector<std::pair<std::string, Stage>>>& scenes() {
    static const std::map<std::string, std::vector<std::pair<std::string, Stage>>> SCENES{
        {"leaderboard",
         {{"rows", [](TovrinShell& s, SolvaneOnline& online) {
               board_scene(s, online, shown_board(board_fixture()));
               // These must match the fourth row of board_fixture(): rank 4 and 12400 - 730 * 3 =
               // 10210. Change them together.
               s.show_challenge("Kito Lan", ChallengeRank{4, 10210});
           }},
          {"loading", [](TovrinShell& s, SolvaneOnline& online) {
               SolvaneOnline::Staged loading;
               loading.board.loading = true;
               board_scene(s, online, loading);
           }},
          {"unavailable", [](TovrinShell& s, SolvaneOnline& online) {
               board_scene(s, online, SolvaneOnline::Staged());
           }},
          {"empty", [](TovrinShell& s, SolvaneOnline& online) {
               board_scene(s, online, shown_board(BoardPlaces{}));
           }}}},
        {"account",
         {{"sign_in", [](TovrinShell& s, SolvaneOnline& online) { account_scene(s, online, true, "account"); }},
          {"registration", [](TovrinShell& s, SolvaneOnline& online) { account_scene(s, online, true, "join_rank"); }},
          {"signed_in", [](TovrinShell& s, SolvaneOnline& online) {
               member(s, online, "SV-K7QW2MXPB4NA");
               s.action("account");
           }},
          {"not_configured", [](TovrinShell& s, SolvaneOnline& online) { account_scene(s, online, false, "account"); }}}},
        {"heroes_screen",
         {{"owned", [](TovrinShell& s, SolvaneOnline&) { s.action("heroes"); }},
          {"guardian", [](TovrinShell& s, SolvaneOnline&) { browse(s, ScreenId::HEROES, 5); }},
          {"timebreaker", [](TovrinShell& s, SolvaneOnline&) {
               wallet(s, 3120);
               browse(s, ScreenId::HEROES, 6);
           }}}},
        {"shop",
         {{"first", [](TovrinShell& s, SolvaneOnline&) {
               wallet(s, 640);
               s.action("shop");
               s.action("shop_next");
           }},
          {"last", [](TovrinShell& s, SolvaneOnline&) {
               wallet(s, 640);
               s.action("shop");
           }}}},
        {"sales",
         {{"veska", [](TovrinShell& s, SolvaneOnline&) {
               browse(s, ScreenId::SHOP, 6);
               s.action("buy_now");
           }}}},
        {"gear",
         {{"350", [](TovrinShell& s, SolvaneOnline&) {
               wallet(s, 350);
               s.action("gear_shop");
           }}}},
        {"settings", {{"home", [](TovrinShell& s, SolvaneOnline&) { s.action("settings"); }}}},
        {"audio", {{"levels", [](TovrinShell& s, SolvaneOnline&) { s.action("audio_settings"); }}}},
        {"credits", {{"music", [](TovrinShell& s, SolvaneOnline&) { s.action("audio_credits"); }}}},
        {"pause",
         {{"run", [](TovrinShell& s, SolvaneOnline&) {
               s.action("play");
               // 240 ticks, so that the pause falls in a run under way and not on its first
               // moment.
               for (int i = 0; i < 60 * 4; ++i) s.tick();
               s.action("pause");
           }}}},
        {"second_chance",
         {{"normal", [](TovrinShell& s, SolvaneOnline&) {
               s.action("play");
               run_until_crash(s);
           }},
          {"practice", [](TovrinShell& s, SolvaneOnline&) {
               timebreaker(s);
               s.start_run(true);
               run_until_crash(s);
           }},
          {"rewind", [](TovrinShell& s, SolvaneOnline&) {
               s.action("play");
               run_until_crash(s);
               // The action belongs to the offer that follows a crash, so the run has to be played
               // to its end first.
               s.action("rewind");
           }}}},
        {"results",
         {{"record", [](TovrinShell& s, SolvaneOnline&) {
               s.action("play");
               run_then_end(s);
           }},
          {"hazy", [](TovrinShell& s, SolvaneOnline&) {
               earlier_best(s);
               no_stopwatches(s);
               s.action("play");
               run_until_crash(s, true);
           }},
          {"ended", [](TovrinShell& s, SolvaneOnline&) {
               earlier_best(s);
               s.action("play");
               run_then_end(s);
           }},
          {"unsaved", [](TovrinShell& s, SolvaneOnline&) { unsaved_result(s); }},
          {"leave", [](TovrinShell& s, SolvaneOnline&) {
               unsaved_result(s);
               s.action("leave_unsaved");
           }},
          {"practice", [](TovrinShell& s, SolvaneOnline&) {
               timebreaker(s);
               s.start_run(true);
               run_then_end(s);
           }},
          {"guest", [](TovrinShell& s, SolvaneOnline& online) {
               online.stage(results_state(""));
               earlier_best(s);
               s.action("play");
               run_then_end(s);
           }},
          {"member", [](TovrinShell& s, SolvaneOnline& online) {
               // Signed in without tokens, so no request ever leaves the machine.
               online.stage(results_state(MEMBER_ACCOUNT));
               s.use_account(MEMBER_ACCOUNT);
               // Comes after use_account(), so the best is staged while the member's account is in
               // use.
               earlier_best(s);
               s.action("play");
               run_then_end(s);
               // The run is acknowledged first and the rank staged after it. Both come when the
               // results are already open, which is why show_state() is called once more.
               s.profile().acknowledge(s.session().run_id());
               // The 9000 is the same figure as EARLIER_BEST; keep the two equal.
               online.stage(results_state(MEMBER_ACCOUNT, ConfirmedRank{3, 9000, 140}));
               s.show_state();
           }}}},
        {"quiz",
         {{"question", [](TovrinShell& s, SolvaneOnline&) { s.action("mission"); }},
          {"right", [](TovrinShell& s, SolvaneOnline&) { answer_first_topic(s, true); }},
          {"wrong", [](TovrinShell& s, SolvaneOnline&) { answer_first_topic(s, false); }},
          {"completed", [](TovrinShell& s, SolvaneOnline&) {
               s.action("mission");
               // Picks answer 1 each time, right or not on that day: to complete the quiz, each of
               // the three topics only needs an answer and a step onward.
               for (int topic = 0; topic < 3; ++topic) {
                   s.action("quiz_answer/1");
                   s.action("quiz_next");
               }
           }}}},
        {"choice",
         {{"fresh", [](TovrinShell& s, SolvaneOnline&) { s.action("mission_bonus"); }},
          {"accepted", [](TovrinShell& s, SolvaneOnline&) {
               s.action("mission_bonus");
               s.action("choice_accept");
           }},
          {"completed", [](TovrinShell& s, SolvaneOnline&) {
               s.action("mission_bonus");
               s.action("choice_refuse");
               // Opened a second time after the refusal, so the screen shows the mission as it
               // stands once the choice is made.
               s.action("mission_bonus");
           }}}},
    };
    return SCENES;
}

}  // namespace

bool is_screen_scene(const std::string& scene) { return scenes().count(scene) != 0; }

// The names come out in alphabetical order, "account" first, because the map sorts its keys; the
// order of the table above has no effect.
std::vector<std::string> screen_scene_names() {
    std::vector<std::string> names;
    for (const auto& entry : scenes()) names.push_back(entry.first);
    return names;
}

bool stage_screen_scene(TovrinShell& shell, const std::string& scene, const std::string& variant,
                        std::string& error) {
    const auto found = scenes().find(scene);
    if (found == scenes().end()) {
        error = "unknown screen scene " + scene;
        return false;
    }
    // Gathers the variants passed over, so when none matches it holds the full list for the
    // message: an unknown "x" in "choice" gives "the scene choice has no variant x (fresh,
    // accepted, completed)". On success the error text is left untouched.
    std::string names;
    for (const auto& [name, stage] : found->second) {
        if (variant.empty() || variant == name) {
            stage(shell, shell.online());
            return true;
        }
        names += (names.empty() ? "" : ", ") + name;
    }
    error = "the scene " + scene + " has no variant " + variant + " (" + names + ")";
    return false;
}

}  // namespace solvane
