// What the buttons of the missions area do, another timebreaker practice, and the way out of a
// results screen whose run cannot be saved: answers and the choice mission go through the
// profile, which records each once; leaving an unsaved run drops it and changes nothing else.
#include "presentation/shell/tovrin_shell.h"

#include <string_view>

#include "presentation/screens/run_end_rules.h"

namespace solvane {

namespace {

constexpr std::string_view ANSWER_PREFIX = "quiz_answer/";

}  // namespace

bool TovrinShell::mission_action(const std::string& id) {
    if (id == "mission" || id == "quiz_next") {
        screen_ = ScreenId::MISSION;
        quiz_ = open_quiz(*profile_);
        screens.daily_mission(*profile_, quiz_.day, quiz_.feedback);
    } else if (id.compare(0, ANSWER_PREFIX.size(), ANSWER_PREFIX) == 0) {
        if (screen_ != ScreenId::MISSION) return true;
        const QuizAnswer answer = answer_quiz(quiz_, *profile_, std::string_view(id).substr(ANSWER_PREFIX.size()));
        if (!answer.taken) return true;
        if (answer.third) play_sound("mission");
        screens.daily_mission(*profile_, quiz_.day, quiz_.feedback, answer.notice);
    } else if (id == "mission_bonus") {
        screen_ = ScreenId::MISSION_BONUS;
        screens.mission(*profile_, "");
    } else if (id == "choice_accept" || id == "choice_refuse" || id == "choice_leave") {
        const ChoiceOutcome outcome = choose(*profile_, id);
        if (!outcome.cue.empty()) play_sound(outcome.cue);
        if (outcome.saved) {
            trace("MISSION completed water=" + std::to_string(profile_->water()) +
                  " stopwatches=" + std::to_string(profile_->stopwatches()));
        }
        screens.mission(*profile_, outcome.feedback);
    } else {
        return false;
    }
    return true;
}

bool TovrinShell::run_end_action(const std::string& id) {
    if (id == "veska_practice") {
        const bool from_here = screen_ == ScreenId::HOME || (screen_ == ScreenId::RESULTS && session_->saved());
        if (from_here && profile_->selected_hero() == TovrinSession::TIMEBREAKER) start_run(true);
    } else if (id == "leave_unsaved") {
        if (screen_ == ScreenId::RESULTS && offers_leave(results_facts(*session_, *profile_, services_.online))) {
            screen_ = ScreenId::LEAVE_UNSAVED;
            screens.leave_unsaved();
        }
    } else if (id == "leave_stay") {
        if (screen_ != ScreenId::LEAVE_UNSAVED) return true;
        screen_ = ScreenId::RESULTS;
        screens.results(*session_, *profile_, services_.online, run_recap());
    } else if (id == "leave_confirm") {
        // The run is dropped; a later "end" finds the session at home and settles nothing.
        if (screen_ == ScreenId::LEAVE_UNSAVED) show_home();
    } else {
        return false;
    }
    return true;
}

}  // namespace solvane
