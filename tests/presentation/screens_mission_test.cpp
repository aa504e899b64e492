/*
 * Checks the daily quiz and the choice mission, first as plain views and then through a profile
 * kept on fake files whose saves can be made to fail. In the quiz, open_quiz() gives the day and
 * no feedback, answer_quiz() records an answer and sets the feedback to its topic, and quiz_view()
 * turns the stored answers and that feedback into what is shown. open_quiz() has to be called
 * again after each recorded answer, because a press is refused while feedback is up. The choice
 * mission goes through choose(), which saves, pays and names the sound to play.
 */
#include <gtest/gtest.h>

#include "content/daily_quiz.h"
#include "infrastructure/profile_test_support.h"
#include "presentation/screens/mission_rules.h"

namespace solvane {
namespace {

using Fault = testing::FaultFiles::Fault;
using Tint = MissionTint;

// A fixed day, so the view tests get the same questions on each run and need neither clock nor
// profile.
constexpr std::int64_t DAY = 20089;

// The option of a topic's question on DAY that is right, and one that is not.
int right(int topic) { return TovrinDailyQuiz::question(DAY, topic).correct; }
// The next option, wrapping within the three: right 2 gives 0 and right 0 gives 1. It can never
// equal the right one.
int wrong(int topic) { return (right(topic) + 1) % 3; }

// The profile is opened from the world and declared after it, so it is created second and
// destroyed first.
struct MissionWorld {
    testing::ProfileWorld world;
    std::unique_ptr<TovrinProfile> profile = world.open();

    // Worked out from the fake clock at each call, so it follows a test that moves the clock on.
    std::int64_t today() const { return TovrinDailyQuiz::local_day(static_cast<std::time_t>(world.clock.now)); }
    // Steps are numbered from 0, so the number already recorded is the index of the next one:
    // after five steps the fault lands on index 5. Call it right before the save, since any other
    // file step in between would take the fault.
    void fail_next_save() { world.files.inject(Fault::FAIL, static_cast<int>(world.files.steps.size())); }
};

// Feedback is the topic whose answer is being explained, or -1 when a question is up. Without
// feedback the topic shown is the number of answers given; with it, the topic stays where it was.
TEST(DailyQuiz, ProgressSegmentsFollowTheTopicShown) {
    struct Case {
        std::vector<int> answers;
        int feedback;
        std::array<Tint, 3> progress;
        const char* topic_line;
    };
    // The same single answer gives topic 2 of 3 without feedback and topic 1 of 3 while feedback 0
    // is up. Three answers do not complete the quiz until the feedback on the last one is gone.
    for (const Case& c : {Case{{}, -1, {Tint::GOLD, Tint::EDGE, Tint::EDGE}, "ALCOHOL   ·   1 / 3"},
                          {{0}, -1, {Tint::GREEN, Tint::GOLD, Tint::EDGE}, "DRUGS & VAPING   ·   2 / 3"},
                          {{0, 1}, -1, {Tint::GREEN, Tint::GREEN, Tint::GOLD}, "FOOD & FUEL   ·   3 / 3"},
                          {{0}, 0, {Tint::GOLD, Tint::EDGE, Tint::EDGE}, "ALCOHOL   ·   1 / 3"},
                          {{0, 1, 2}, 2, {Tint::GREEN, Tint::GREEN, Tint::GOLD}, "FOOD & FUEL   ·   3 / 3"}}) {
        SCOPED_TRACE(c.topic_line + std::string(" feedback ") + std::to_string(c.feedback));
        const QuizView view = quiz_view(DAY, c.answers, c.feedback);
        ASSERT_FALSE(view.completed);
        EXPECT_EQ(view.progress, c.progress);
        EXPECT_EQ(view.topic_line, c.topic_line);
    }
}

TEST(DailyQuiz, QuestionViewOffersTheThreeOptions) {
    // One stored answer puts the second question, topic 1, on the screen. The notice is passed
    // through as it is.
    const QuizView view = quiz_view(DAY, {right(0)}, -1, "Could not save that answer. Try again.");
    const TovrinQuizQuestion& question = TovrinDailyQuiz::question(DAY, 1);
    EXPECT_EQ(view.prompt, question.prompt);
    EXPECT_FALSE(view.feedback);
    ASSERT_EQ(view.buttons.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The option's index travels in the action after the slash, so the order of the buttons
        // must match the order of the options.
        EXPECT_EQ(view.buttons[i], (ScreenButton{std::string(question.options[i]), "quiz_answer/" + std::to_string(i)}));
    }
    EXPECT_EQ(view.notice, "Could not save that answer. Try again.");
    EXPECT_EQ(view.links, (std::vector<ScreenButton>{{"Home", "home"}, {"Bonus scenario", "mission_bonus"}}));
}

TEST(DailyQuiz, FeedbackCalloutAndNextButton) {
    struct Case {
        std::vector<int> answers;
        int feedback;
        const char* callout;
        Tint tint;
        const char* next;
    };
    // The callout judges only the answer at the feedback topic: in the third case the first answer
    // is right, but topic 1 is wrong and decides. The last topic changes the button to the
    // results.
    for (const Case& c : {Case{{right(0)}, 0, "✓  Spot on!", Tint::GREEN, "Next question"},
                          {{wrong(0)}, 0, "✦  Answer revealed", Tint::GOLD, "Next question"},
                          {{right(0), wrong(1)}, 1, "✦  Answer revealed", Tint::GOLD, "Next question"},
                          {{wrong(0), wrong(1), right(2)}, 2, "✓  Spot on!", Tint::GREEN, "See results"}}) {
        SCOPED_TRACE(c.callout + std::string(" at ") + std::to_string(c.feedback));
        const QuizView view = quiz_view(DAY, c.answers, c.feedback);
        EXPECT_TRUE(view.feedback);
        EXPECT_EQ(view.callout, c.callout);
        EXPECT_EQ(view.callout_tint, c.tint);
        EXPECT_EQ(view.explanation, TovrinDailyQuiz::question(DAY, c.feedback).explanation);
        EXPECT_EQ(view.buttons, (std::vector<ScreenButton>{{c.next, "quiz_next", true}}));
    }
}

TEST(DailyQuiz, CompletedViewShowsTheScoreAndReward) {
    // Three answers and no feedback make the round complete. Two of them are right, and the reward
    // line still gives the full 15.
    const QuizView view = quiz_view(DAY, {right(0), wrong(1), right(2)}, -1);
    ASSERT_TRUE(view.completed);
    EXPECT_EQ(view.header.kicker, "★  MISSION COMPLETE");
    EXPECT_EQ(view.header.title, "Daily Quiz");
    EXPECT_EQ(view.header.text, "2 / 3 correct");
    EXPECT_EQ(view.reward_line, "+15 water earned");
    EXPECT_EQ(view.tomorrow_line, "A new round drops tomorrow.");
    EXPECT_EQ(view.header.buttons,
              (std::vector<ScreenButton>{{"Bonus scenario", "mission_bonus"}, {"Home", "home", true}}));
}

TEST(DailyQuiz, AnswersThroughTheProfileWithTheThirdPayingOnce) {
    MissionWorld w;
    // Taken before the first answer, so the check at the end covers all three and would notice a
    // reward paid twice.
    const std::int64_t water = w.profile->water();
    QuizState state = open_quiz(*w.profile);
    EXPECT_EQ(state.day, w.today());
    for (int topic = 0; topic < 3; ++topic) {
        SCOPED_TRACE(topic);
        const QuizAnswer answer = answer_quiz(state, *w.profile, "1");
        EXPECT_TRUE(answer.taken);
        // Only the answer to topic 2, the last one, is reported as the third.
        EXPECT_EQ(answer.third, topic == 2);
        EXPECT_EQ(answer.notice, "");
        EXPECT_EQ(state.feedback, topic);
        EXPECT_TRUE(quiz_view(state.day, w.profile->quiz_answers(state.day), state.feedback).feedback);
        // Clears the feedback. Without it the next pass would be refused as a second press.
        state = open_quiz(*w.profile);  // "Next question" / "See results"
    }
    EXPECT_EQ(w.profile->water(), water + TovrinDailyQuiz::REWARD);
    EXPECT_TRUE(quiz_view(state.day, w.profile->quiz_answers(state.day), state.feedback).completed);
}

TEST(DailyQuiz, ADoublePressRecordsOneAnswer) {
    MissionWorld w;
    QuizState state = open_quiz(*w.profile);
    EXPECT_TRUE(answer_quiz(state, *w.profile, "2").taken);
    const QuizAnswer second = answer_quiz(state, *w.profile, "0");  // arrives while the feedback is up
    // A refused press leaves both the stored answer and the feedback as the first press set them.
    EXPECT_FALSE(second.taken);
    EXPECT_EQ(w.profile->quiz_answers(state.day), std::vector<int>{2});
    EXPECT_EQ(state.feedback, 0);
}

TEST(DailyQuiz, OnlyWholeNumbersAreAnswers) {
    MissionWorld w;
    // Empty text, a leading space, trailing letters and a decimal point must all be turned away,
    // so the whole text has to be a number and not just its start.
    for (const char* choice : {"", "x", "1x", " 1", "1.0"}) {
        SCOPED_TRACE(choice);
        QuizState state = open_quiz(*w.profile);
        EXPECT_FALSE(answer_quiz(state, *w.profile, choice).taken);
    }
    QuizState state = open_quiz(*w.profile);
    const QuizAnswer out_of_range = answer_quiz(state, *w.profile, "7");
    // Taken means that the press was acted on, not that it was saved. 7 reads as a number, so it
    // gets as far as the profile, is refused there and brings the notice.
    EXPECT_TRUE(out_of_range.taken);
    EXPECT_EQ(out_of_range.notice, "Could not save that answer. Try again.");
    EXPECT_TRUE(w.profile->quiz_answers(state.day).empty());
}

TEST(DailyQuiz, AnAnswerThatCannotBeSavedAsksAgain) {
    MissionWorld w;
    QuizState state = open_quiz(*w.profile);
    w.fail_next_save();
    const QuizAnswer answer = answer_quiz(state, *w.profile, "1");
    EXPECT_TRUE(answer.taken);
    EXPECT_EQ(answer.notice, "Could not save that answer. Try again.");
    // With no feedback set, the same question stays up and can be answered again.
    EXPECT_EQ(state.feedback, -1);
    // The failed answer must not linger in memory either, or the screen would move on from
    // something that was never stored.
    EXPECT_TRUE(w.profile->quiz_answers(state.day).empty());
    // The fault is used up by the first attempt, so the same state succeeds without being opened
    // again.
    EXPECT_TRUE(answer_quiz(state, *w.profile, "1").taken);
    EXPECT_EQ(w.profile->quiz_answers(state.day), std::vector<int>{1});
}

TEST(DailyQuiz, ANewDayStartsAgainAtTheFirstTopic) {
    MissionWorld w;
    QuizState state = open_quiz(*w.profile);
    for (int topic = 0; topic < 3; ++topic) {
        answer_quiz(state, *w.profile, "0");
        state = open_quiz(*w.profile);
    }
    // The round has to be complete first, or the empty answers on the next day would prove little.
    ASSERT_TRUE(quiz_view(state.day, w.profile->quiz_answers(state.day), -1).completed);

    // 86400 seconds move the clock on by one day. The profile reads the same clock, so open_quiz()
    // then finds a day without answers.
    w.world.clock.now += 86400;
    state = open_quiz(*w.profile);
    EXPECT_EQ(state.day, w.today());
    const QuizView view = quiz_view(state.day, w.profile->quiz_answers(state.day), state.feedback);
    ASSERT_FALSE(view.completed);
    EXPECT_EQ(view.progress, (std::array<Tint, 3>{Tint::GOLD, Tint::EDGE, Tint::EDGE}));
    EXPECT_EQ(view.prompt, TovrinDailyQuiz::question(state.day, 0).prompt);

    // A screen opened before midnight answers on the day it showed: refused, and the day is read again.
    QuizState stale{state.day - 1, -1};
    EXPECT_EQ(answer_quiz(stale, *w.profile, "0").notice, "Could not save that answer. Try again.");
    // The refusal also brings the state up to date, so the next press counts for the current day.
    EXPECT_EQ(stale.day, state.day);
}

TEST(ChoiceMission, TextAndButtons) {
    struct Case {
        bool done;
        const char* feedback;
        const char* ending;
    };
    // The ending depends on both values: feedback, when there is any, takes the place of the
    // reward or completed line and brings the help line with it, even if the mission is done.
    for (const Case& c : {Case{false, "", "\nFirst completion earns 15 water and 1 stopwatch."},
                          {true, "", "\nCompleted"},
                          {true, "Progress could not be saved. Try again.",
                           "\n\nProgress could not be saved. Try again.\nGet help: …"}}) {
        SCOPED_TRACE(c.ending);
        const PanelView view = choice_view(c.done, c.feedback, "Get help: …");
        EXPECT_EQ(view.kicker, "CHOICE MISSION");
        EXPECT_EQ(view.title, "After the match");
        ASSERT_GT(view.text.size(), std::string(c.ending).size());
        EXPECT_EQ(view.text.substr(view.text.size() - std::string(c.ending).size()), c.ending);
        // The first line break in the text must be the one that opens the ending, so nothing
        // before it may contain another.
        EXPECT_EQ(view.text.find('\n'), view.text.size() - std::string(c.ending).size()) << "one paragraph first";
        // The two options that complete the mission make their own sound, because choose() decides
        // which one once it knows how the save went.
        EXPECT_EQ(view.buttons, (std::vector<ScreenButton>{{"Accept so I fit in", "choice_accept"},
                                                           {"Say no and choose another drink", "choice_refuse", true, false, "",
                                                            ButtonAccent::NONE, ClickSound::OWN},
                                                           {"Leave and talk to someone I trust", "choice_leave", false,
                                                            false, "", ButtonAccent::NONE, ClickSound::OWN},
                                                           {"Back to Missions", "mission", false, false, "",
                                                            ButtonAccent::MISSIONS}}));
    }
}

TEST(ChoiceMission, PaysOnceAndAcceptingSavesNothing) {
    MissionWorld w;
    const std::int64_t water = w.profile->water();
    const std::int64_t stopwatches = w.profile->stopwatches();
    // The steps below keep pointers into this string, so it has to outlive the table.
    const std::string kind = "Choosing for yourself is a useful skill. If pressure continues, talk with someone you trust.";
    struct Step {
        const char* action;
        const char* feedback;
        const char* cue;
        // Gains since the start of the test, not per step, which is why 15 and 1 stay the same
        // after the mission has been paid.
        std::int64_t water, stopwatches;
        bool done;
    };
    // All steps run on one profile, so their order matters. Accepting neither completes nor pays,
    // the first refusal does both with the mission sound, and later choices get the same words but
    // only the button sound.
    for (const Step& s : {
             Step{"choice_accept", "You can belong without drinking. Try a response that feels safe to you.", "", 0, 0,
                  false},
             {"choice_refuse", kind.c_str(), "mission", 15, 1, true},
             {"choice_refuse", kind.c_str(), "button", 15, 1, true},
             {"choice_leave", kind.c_str(), "button", 15, 1, true},
         }) {
        SCOPED_TRACE(s.action + std::string(" ") + s.cue);
        const ChoiceOutcome outcome = choose(*w.profile, s.action);
        EXPECT_EQ(outcome.feedback, s.feedback);
        EXPECT_EQ(outcome.cue, s.cue);
        EXPECT_EQ(w.profile->water(), water + s.water);
        EXPECT_EQ(w.profile->stopwatches(), stopwatches + s.stopwatches);
        EXPECT_EQ(choice_done(*w.profile), s.done);
    }
}

TEST(ChoiceMission, AFailedSaveSaysSoAndPaysLater) {
    MissionWorld w;
    const std::int64_t water = w.profile->water();
    w.fail_next_save();
    const ChoiceOutcome failed = choose(*w.profile, "choice_leave");
    EXPECT_EQ(failed.feedback, "Progress could not be saved. Try again.");
    // A failed save sounds like a plain button press; the mission sound is kept for a completion
    // that was stored.
    EXPECT_EQ(failed.cue, "button");
    EXPECT_FALSE(failed.saved);
    EXPECT_FALSE(choice_done(*w.profile));
    // The reward and the completion are saved together, so neither may show after a failure.
    EXPECT_EQ(w.profile->water(), water);

    // The mission still counts as not done, so the second try is a first completion and pays the
    // full 15.
    const ChoiceOutcome retried = choose(*w.profile, "choice_leave");
    EXPECT_TRUE(retried.saved);
    EXPECT_EQ(retried.cue, "mission");
    EXPECT_EQ(w.profile->water(), water + 15);
}

}  // namespace
}  // namespace solvane
