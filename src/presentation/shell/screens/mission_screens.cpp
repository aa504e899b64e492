/*
 * Runs the daily quiz and the choice mission. Each action updates the state the screen keeps (the
 * open quiz, a notice or a feedback text) and then opens the screen again, whose enter() draws
 * that state beside the profile.
 */
#include "presentation/shell/screens/mission_screens.h"

#include <string_view>

#include "presentation/shell/tovrin_shell.h"

namespace solvane {
namespace {

constexpr std::string_view ANSWER_PREFIX = "quiz_answer/";

}  // namespace

void MissionScreen::enter() {
    shell_.screens.daily_mission(shell_.profile(), quiz_.day, quiz_.feedback, notice_);
}

bool MissionScreen::act(const std::string& id) {
    if (id == "mission" || id == "quiz_next") {
        // Both the menu and "quiz_next" build the quiz again from the profile, replacing the
        // feedback of the question before.
        quiz_ = open_quiz(shell_.profile());
        notice_.clear();
        shell_.open_screen(ScreenId::MISSION);
    } else if (id.compare(0, ANSWER_PREFIX.size(), ANSWER_PREFIX) == 0) {
        // An answer counts only while the quiz is on screen. The text after the prefix is the
        // answer, so "quiz_answer/b" passes on "b".
        if (shell_.screen() != ScreenId::MISSION) return true;
        const QuizAnswer answer = answer_quiz(quiz_, shell_.profile(), std::string_view(id).substr(ANSWER_PREFIX.size()));
        // An answer that was not taken leaves the notice and the screen as they are.
        if (!answer.taken) return true;
        if (answer.third) shell_.play_sound("mission");
        notice_ = answer.notice;
        shell_.open_screen(ScreenId::MISSION);
    } else {
        return false;
    }
    return true;
}

void MissionBonusScreen::enter() { shell_.screens.mission(shell_.profile(), feedback_); }

bool MissionBonusScreen::act(const std::string& id) {
    if (id == "mission_bonus") {
        feedback_.clear();
    } else if (id == "choice_accept" || id == "choice_refuse" || id == "choice_leave") {
        TovrinProfile& profile = shell_.profile();
        const ChoiceOutcome outcome = choose(profile, id);
        if (!outcome.cue.empty()) shell_.play_sound(outcome.cue);
        // The trace is written only for a saved outcome; the feedback is shown either way.
        if (outcome.saved) {
            shell_.trace("MISSION completed water=" + std::to_string(profile.water()) +
                         " stopwatches=" + std::to_string(profile.stopwatches()));
        }
        feedback_ = outcome.feedback;
    } else {
        return false;
    }
    shell_.open_screen(ScreenId::MISSION_BONUS);
    return true;
}

}  // namespace solvane
