// What the missions area shows and does: the daily quiz, one question at a time with its
// explanation after each answer, and the choice mission about peer pressure. The quiz's answers
// and the mission's reward go through the profile, which records each of them once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/screens/panel_view.h"

namespace solvane {

class TovrinProfile;

// Which palette colour a part of a mission screen takes; the builder maps it onto the kit's.
enum class MissionTint { GREEN, GOLD, EDGE };

struct QuizView {
    bool completed = false;
    // The completed view: header, two lines and two buttons.
    PanelView header;
    std::string reward_line, tomorrow_line;
    // The question view, in the order it is built.
    std::array<MissionTint, 3> progress{};
    std::string topic_line;
    std::string prompt;
    bool feedback = false;
    std::string callout;
    MissionTint callout_tint = MissionTint::GREEN;
    std::string explanation;
    std::vector<ScreenButton> buttons;  // "Next question" / "See results", or one per option
    std::string notice;
    std::vector<ScreenButton> links;  // one row of two at the bottom
};

// `feedback` is the topic whose stored answer is explained, −1 for none.
QuizView quiz_view(std::int64_t day, const std::vector<int>& answers, int feedback, const std::string& notice = {});

// The shell's memory of the quiz screen: the day shown and the answer being explained.
struct QuizState {
    std::int64_t day = 0;
    int feedback = -1;
};
QuizState open_quiz(const TovrinProfile& profile);

struct QuizAnswer {
    bool taken = false;  // false: the press changes nothing (feedback is up, or no whole number)
    bool third = false;  // the day's last answer was stored: the mission cue plays
    std::string notice;
};
// An answer press, "quiz_answer/" followed by `choice`.
QuizAnswer answer_quiz(QuizState& state, TovrinProfile& profile, std::string_view choice);

bool choice_done(const TovrinProfile& profile);
// With feedback, `help` follows it: where to get help.
PanelView choice_view(bool done, const std::string& feedback, const std::string& help);

struct ChoiceOutcome {
    std::string feedback;
    std::string cue;  // the sound this response plays itself; empty when the click is enough
    bool saved = false;
};
// "choice_accept", "choice_refuse" or "choice_leave".
ChoiceOutcome choose(TovrinProfile& profile, std::string_view action);

}  // namespace solvane
