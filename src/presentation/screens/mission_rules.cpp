/*
 * Decides what the daily quiz and the choice mission show, and applies the player's presses to the
 * profile. The quiz position is not stored separately: the number of answers saved for a day gives
 * the next topic, and `feedback` in the state picks out a saved answer to explain. A press goes
 * through `answer_quiz`, which saves it and sets `feedback`; `quiz_view` then shows the
 * explanation until that is cleared. The choice mission has no such state and depends only on
 * whether the profile has it completed.
 */
#include "presentation/screens/mission_rules.h"

#include <algorithm>
#include <charconv>

#include "content/daily_quiz.h"
#include "infrastructure/local_profile/profile.h"

namespace solvane {

namespace {

// The views also write "/ 3" as text and `QuizView::progress` has three slots, so a change in the
// number of topics must reach those as well.
constexpr int TOPIC_COUNT = static_cast<int>(TovrinDailyQuiz::TOPICS.size());

const std::vector<ScreenButton> QUIZ_LINKS{{"Home", "home"}, {"Bonus scenario", "mission_bonus"}};

const char* SCENARIO =
    "The match is over and everyone is celebrating. A friend hands you an alcoholic drink and says, "
    "“Come on, everyone is having one.” How would you respond?";

QuizView completed_view(std::int64_t day, const std::vector<int>& answers) {
    QuizView view;
    view.completed = true;
    view.header = {"★  MISSION COMPLETE", "Daily Quiz",
                   std::to_string(TovrinDailyQuiz::score(day, answers)) + " / 3 correct",
                   {{"Bonus scenario", "mission_bonus"}, {"Home", "home", true}}};
    view.reward_line = "+" + std::to_string(TovrinDailyQuiz::REWARD) + " water earned";
    view.tomorrow_line = "A new round drops tomorrow.";
    return view;
}

}  // namespace

QuizView quiz_view(std::int64_t day, const std::vector<int>& answers, int feedback, const std::string& notice) {
    // Capping at the topic count keeps `topic` inside the tables even if the list of answers is
    // longer.
    const int stored = static_cast<int>(std::min<std::size_t>(answers.size(), TOPIC_COUNT));
    // Only an answer that is stored can be explained.
    const bool explaining = feedback >= 0 && feedback < stored;
    // The third answer's explanation must still be shown, so a full day counts as completed only
    // when nothing is being explained. With 3 answers, feedback 2 shows "See results" and feedback
    // -1 shows the final score.
    if (stored == TOPIC_COUNT && !explaining) return completed_view(day, answers);

    // With 2 answers and feedback -1 the topic is 2, giving green, green, gold and "3 / 3". With
    // feedback 1 it steps back to topic 1, giving green, gold, edge and "2 / 3".
    const int topic = explaining ? feedback : stored;
    const TovrinQuizQuestion& question = TovrinDailyQuiz::question(day, topic);
    QuizView view;
    for (int i = 0; i < TOPIC_COUNT; ++i) {
        view.progress[static_cast<std::size_t>(i)] =
            i < topic ? MissionTint::GREEN : i == topic ? MissionTint::GOLD : MissionTint::EDGE;
    }
    view.topic_line = std::string(TovrinDailyQuiz::TOPICS[static_cast<std::size_t>(topic)]) + "   ·   " +
                      std::to_string(topic + 1) + " / 3";
    view.prompt = std::string(question.prompt);
    if (explaining) {
        view.feedback = true;
        const bool right = answers[static_cast<std::size_t>(topic)] == question.correct;
        view.callout = right ? "✓  Spot on!" : "✦  Answer revealed";
        view.callout_tint = right ? MissionTint::GREEN : MissionTint::GOLD;
        view.explanation = std::string(question.explanation);
        view.buttons = {{stored == TOPIC_COUNT ? "See results" : "Next question", "quiz_next", true}};
    } else {
        for (std::size_t i = 0; i < question.options.size(); ++i) {
            // The option's position is the part that `answer_quiz` reads back as a number, so the
            // order here must stay that of the question's options.
            view.buttons.push_back({std::string(question.options[i]), "quiz_answer/" + std::to_string(i)});
        }
    }
    view.notice = notice;
    view.links = QUIZ_LINKS;
    return view;
}

// With -1 nothing is being explained, so the quiz opens at the first unanswered topic, or at the
// result if the day is done.
QuizState open_quiz(const TovrinProfile& profile) { return {profile.quiz_day(), -1}; }

QuizAnswer answer_quiz(QuizState& state, TovrinProfile& profile, std::string_view choice) {
    // A second press that arrives while the first answer is explained is not a new answer.
    if (state.feedback >= 0) return {};
    int option = 0;
    const auto [end, failure] = std::from_chars(choice.data(), choice.data() + choice.size(), option);
    // The whole text must be a number: "2" passes, while "2x" stops early and an empty choice
    // fails, and both leave the state untouched.
    if (failure != std::errc() || end != choice.data() + choice.size() || choice.empty()) return {};

    // Read before saving, so the count is the new answer's own index and can serve as `feedback`
    // afterwards. With 2 answers stored the index is 2, the last topic, and `third` is set.
    const int index = static_cast<int>(profile.quiz_answers(state.day).size());
    QuizAnswer answer{true, false, {}};
    if (profile.answer_quiz(state.day, index, option)) {
        state.feedback = index;
        answer.third = index == TOPIC_COUNT - 1;
    } else {
        // The day may have turned since the screen opened.
        state.day = profile.quiz_day();
        answer.notice = "Could not save that answer. Try again.";
    }
    return answer;
}

bool choice_done(const TovrinProfile& profile) { return profile.completed_mission(TovrinProfile::CHOICE_MISSION); }

PanelView choice_view(bool done, const std::string& feedback, const std::string& help) {
    std::string text = SCENARIO;
    // Feedback takes the place of the status line, so the reward is not promised again under a
    // response.
    if (feedback.empty()) {
        text += done ? "\nCompleted" : "\nFirst completion earns 15 water and 1 stopwatch.";
    } else {
        text += "\n\n" + feedback + "\n" + help;
    }
    return {"CHOICE MISSION", "After the match", text,
            {{"Accept so I fit in", "choice_accept"},
             {"Say no and choose another drink", "choice_refuse", true, false, "", ButtonAccent::NONE, ClickSound::OWN},
             {"Leave and talk to someone I trust", "choice_leave", false, false, "", ButtonAccent::NONE, ClickSound::OWN},
             {"Back to Missions", "mission", false, false, "", ButtonAccent::MISSIONS}}};
}

// Accepting only returns advice and leaves the profile alone, so the mission stays open. Any other
// action id is handled as a completing response.
ChoiceOutcome choose(TovrinProfile& profile, std::string_view action) {
    if (action == "choice_accept") {
        return {"You can belong without drinking. Try a response that feels safe to you.", "", false};
    }
    // Must be read before `finish_choice`, which may change the answer. The "mission" cue needs
    // both a first completion and a successful save; a repeat or a failed save gets "button".
    const bool first = !choice_done(profile);
    const bool saved = profile.finish_choice();
    return {saved ? "Choosing for yourself is a useful skill. If pressure continues, talk with someone you trust."
                  : "Progress could not be saved. Try again.",
            saved && first ? "mission" : "button", saved};
}

}  // namespace solvane
