/*
 * Checks the short cards that explain an item, focus or the shield the first time a player meets
 * it, along with the wording of prompts and the help line. The text tests walk the lesson tables
 * directly. The play tests start a run in a ShellRig, empty the road, place chosen items ahead and
 * step the shell by ticks and frames, then read the card from the HUD. What a player has seen is
 * kept by lesson id in the profile, so it outlasts a run and a restart, and the order of meetings
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "content/food_lessons.h"
#include "content/risk_lessons.h"
#include "content/road_items.h"
#include "domain/course.h"
#include "presentation/screens/device_prompts.h"
#include "presentation/screens/help_lines.h"
#include "presentation/world/assets.h"
#include "support/shell_rig.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;
using Hwindi = TovrinEncounter::Hwindi;
using testing::ShellRig;

// Compared with size(), so it limits bytes: a curly apostrophe counts as three in UTF-8.
constexpr std::size_t SHORT_REASON = 110;  // about three lines on the card

TEST(FirstMeetingTexts, EveryRiskyItemTheCourseGivesHasOne) {
    // Added by hand so that these two are checked whether or not the sweep below yields them.
    std::set<std::pair<Kind, int>> given = {{Kind::BEER_CAN, 0}, {Kind::VAPE, 0}};
    // Sweeps the whole range of r, both ends included, to reach the looks the course can pick; the
    // set drops the repeats.
    for (const Kind kind : TovrinCourse::HAZARDS)
        for (int r = 0; r <= 1000; ++r) given.insert({kind, TovrinCourse::variant_for(kind, r, TovrinItems::looks())});
    int risky = 0;
    for (const auto& [kind, variant] : given) {
        SCOPED_TRACE(std::string(kind_name(kind)) + " " + std::to_string(variant));
        const RiskLesson* lesson = TovrinRiskLessons::of(kind, variant, Hwindi::NONE);
        // is_choice decides what counts as risky. The others must have no lesson at all, or a card
        // would appear for them.
        if (!TovrinEncounter(1, kind, 0, 0.0).is_choice()) {
            EXPECT_EQ(lesson, nullptr);
            continue;
        }
        ++risky;
        ASSERT_NE(lesson, nullptr);
        EXPECT_FALSE(lesson->reason.empty());
        EXPECT_LE(lesson->reason.size(), SHORT_REASON) << lesson->reason;
    }
    // A lower bound, so the loop can't pass merely because the sweep found few risky items.
    EXPECT_GE(risky, 18) << "every look of the catalogue, and the vape";
    for (const Hwindi offer : {Hwindi::BEER, Hwindi::PACKET}) {
        const RiskLesson* lesson = TovrinRiskLessons::of(Kind::ALCOHOL, 0, offer);
        ASSERT_NE(lesson, nullptr);
        // Compares addresses: an offer must lead to a different entry, not to the one for alcohol
        // met on the road.
        EXPECT_NE(lesson, TovrinRiskLessons::of(Kind::ALCOHOL, 0, Hwindi::NONE)) << "an offer is its own kind";
    }
    std::set<std::string_view> ids;
    for (const RiskLesson& lesson : TovrinRiskLessons::ALL) EXPECT_TRUE(ids.insert(lesson.id).second) << lesson.id;
}

TEST(FirstMeetingTexts, EveryFoodTheCourseGivesHasOne) {
    for (const int variant : TovrinItems::looks().of(Kind::FOOD)) {
        SCOPED_TRACE(variant);
        const RiskLesson* lesson = TovrinFoodLessons::of(variant);
        ASSERT_NE(lesson, nullptr);
        EXPECT_LE(lesson->reason.size(), SHORT_REASON) << lesson->reason;
    }
    std::set<std::string_view> ids;
    // Collected without a check, since the test above already covers repeats among these. Foods
    // and rules then join the same set, because the profile marks all lessons by id and a shared
    // id would let one card silence another.
    for (const RiskLesson& lesson : TovrinRiskLessons::ALL) ids.insert(lesson.id);
    for (const RiskLesson& lesson : TovrinFoodLessons::ALL) EXPECT_TRUE(ids.insert(lesson.id).second) << lesson.id;
    for (const RiskLesson& rule : {TovrinRiskLessons::SHIELD, TovrinRiskLessons::FOCUS}) {
        EXPECT_TRUE(ids.insert(rule.id).second) << rule.id;
        EXPECT_LE(rule.reason.size(), SHORT_REASON) << rule.reason;
    }
}

// Medicine is named as misuse, and its card says that one's own medicine, taken as told, helps.
TEST(FirstMeetingTexts, MedicineIsNamedAsMisuseAndOwnMedicineAsHelp) {
    struct Case { int variant; const char* name; };
    for (const Case& c : {Case{9, "Dealer’s Pills"}, {10, "Syrup for a High"}, {16, "Borrowed Pills"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TovrinItems::lookup(Kind::DRUG, c.variant).name, c.name);
        const std::string_view reason = TovrinRiskLessons::of(Kind::DRUG, c.variant, Hwindi::NONE)->reason;
        EXPECT_NE(reason.find("help"), std::string_view::npos) << reason;
    }
}

// A run under way on an empty road with one risky item just ahead in the runner's lane.
class FirstMeeting : public ::testing::Test {
protected:
    // Both look the object up on every call, so no test holds on to a shell or a runner across a
    // restart or a new run.
    TovrinShell& shell() { return *rig.shell; }
    TovrinRunner& runner() { return shell().session().staged_runner(); }

    // Starts a run and plays until the item (glue, by default) has been touched or has gone by.
    void meet(Kind kind = Kind::DRUG, int variant = 15, int lane = 0) {
        shell().action("play");
        // The card on focus comes once the runner has run clean a while; these meetings are the items'.
        shell().profile().mark_lesson_seen(TovrinRiskLessons::FOCUS.id);
        runner().track.clear();
        // Pushes the next generated row far out of reach, so the road stays empty apart from what
        // the test places. Without it a random item could bring up its own card.
        runner().next_row = 100000;
        // Takes away any shield, so that touching the item counts.
        runner().protection = 0.0;
        // One second ahead at the present speed. The 150 ticks below are about two and a half
        // seconds at 60 a second, enough to reach the item and go by it.
        runner().track.push_back(TovrinEncounter(50, kind, lane, runner().distance + runner().speed * 1.0, false, variant));
        for (int i = 0; i < 150; ++i) {
            shell().frame(TovrinRunner::TICK_SECONDS);
            shell().tick();
            // Stops on the tick that shows the card, so callers can time it from its start. When
            // no card is due, the loop runs to its end and the item is well behind.
            if (shell().hud.run_controls().lesson) return;
        }
    }
    // Gives the card's lines from top to bottom, the title first, or nothing when no card is up.
    // Each reading also checks the size of the text, so every test that looks at a card guards
    // that too.
    std::vector<std::string> card() const {
        std::vector<std::string> texts;
        if (!rig.shell->hud.run_controls().lesson) return texts;
        for (const auto& line : rig.shell->hud.run_controls().lesson->children()[0]->children()) {
            const auto* label = dynamic_cast<const ui::Label*>(line.get());
            texts.push_back(label->text());
            EXPECT_GE(label->font_size(), TovrinHud::LESSON_TEXT_SIZE) << "readable at a glance on any phone";
        }
        return texts;
    }

    ShellRig rig;
};

TEST_F(FirstMeeting, ShowsOncePerPlayerAndAgainAfterTheSetting) {
    // The reason is copied into a string so that the whole card can be compared at once, title and
    // text.
    const std::vector<std::string> glue = {"Glue Tin", std::string(TovrinRiskLessons::of(Kind::DRUG, 15, Hwindi::NONE)->reason)};
    meet();
    EXPECT_EQ(card(), glue);
    EXPECT_TRUE(shell().profile().lesson_seen("glue"));
    meet();
    EXPECT_TRUE(card().empty()) << "a second meeting, even in another run, shows nothing";
    rig.restart();
    meet();
    EXPECT_TRUE(card().empty()) << "kept in the player's profile";
    shell().action("home");
    shell().action("settings");
    // Makes the lessons seen so far count as new again, so the same glue shows its card a third
    // time.
    shell().action("lessons_again");
    meet();
    EXPECT_EQ(card(), glue);
}

TEST_F(FirstMeeting, CountsAPassedItemOnlyWhenItWasCuedInTheRunnersLane) {
    // The vape stays unmet after this, which the second half needs: had it counted here, no card
    // could show there.
    meet(Kind::VAPE, 0, 1);
    EXPECT_TRUE(card().empty()) << "a vape in another lane was not met";
    // Jumping keeps the runner clear of a cued item; going by it is still meeting it.
    shell().action("play");
    runner().track.clear();
    runner().next_row = 100000;
    runner().track.push_back(TovrinEncounter(60, Kind::VAPE, 0, runner().distance + runner().speed * 1.0));
    for (int i = 0; i < 150 && !shell().hud.run_controls().lesson; ++i) {
        shell().frame(TovrinRunner::TICK_SECONDS);
        // Half a second in, halfway to the item, the runner leaves the lane. By then the vape has
        // been cued in that lane, so passing it counts as a meeting although it is never touched,
        // as the zero penalty hits confirm.
        if (i == 30) shell().command(Command::RIGHT);
        shell().tick();
    }
    EXPECT_EQ(card().front(), "Vape");
    EXPECT_EQ(runner().penalty_hits, 0);
}

TEST_F(FirstMeeting, TheCardStaysAboutTwoAndAHalfSeconds) {
    meet();
    ASSERT_FALSE(card().empty());
    // Only frames run here, no ticks, so the card's time must advance with frames. It is still up
    // after 120 of them, two seconds, and gone after 180, three seconds.
    for (int i = 0; i < 60 * 2; ++i) shell().frame(TovrinRunner::TICK_SECONDS);
    EXPECT_FALSE(card().empty());
    for (int i = 0; i < 60; ++i) shell().frame(TovrinRunner::TICK_SECONDS);
    EXPECT_EQ(shell().hud.run_controls().lesson, nullptr);
}

TEST_F(FirstMeeting, ASwipeThatStartsOnTheCardStillSteersTheRunner) {
    struct Case { int width, height, variant; };  // a kind not met before in each case
    for (const Case& c : {Case{1080, 2340, 15}, {2400, 1080, 12}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        shell().viewport(c.width, c.height);
        meet(Kind::DRUG, c.variant);
        ASSERT_FALSE(card().empty());
        // Lays out the HUD for this size, so the card's rectangle is current when it is read. The
        // check on its area catches a card that was never laid out.
        shell().hud.layer(c.width, c.height);
        const ui::Rect at = shell().hud.run_controls().lesson->rect;
        ASSERT_GT(at.w * at.h, 0.0f);
        // The rectangle is in the tree's own units, while touch events carry screen pixels, hence
        // the scale.
        const glm::vec2 from = at.centre() * shell().hud.tree().scale();
        const int lane = runner().lane;
        const auto touch = [&](AppEvent::Type type, glm::vec2 to, std::int64_t ms) {
            AppEvent e;
            e.type = type;
            e.pointer = 1;
            e.x = to.x;
            e.y = to.y;
            e.time_ms = ms;
            shell().handle(e);
        };
        // A tenth of the width: 108 pixels on the first screen and 240 on the second. It must move
        // the runner one lane and no more, though down, move and up all reach the shell.
        const glm::vec2 stroke{0.1f * float(c.width), 0.0f};
        touch(AppEvent::Type::POINTER_DOWN, from, 0);
        touch(AppEvent::Type::POINTER_MOVE, from + stroke, 40);
        touch(AppEvent::Type::POINTER_UP, from + stroke, 60);
        EXPECT_EQ(runner().lane, lane + 1);
    }
}

// A food's card says what its group is good for, once per group; a risky item met meanwhile takes
// its place, since that card matters more.
TEST_F(FirstMeeting, AFoodCardShowsOncePerGroupAndGivesWayToARiskyItem) {
    const auto play = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            shell().tick();
            shell().frame(TovrinRunner::TICK_SECONDS);
        }
    };
    shell().action("play");
    shell().profile().mark_lesson_seen(TovrinRiskLessons::FOCUS.id);
    runner().track.clear();
    runner().next_row = 100000;
    // Places an item in the runner's lane, a given number of seconds away at the present speed.
    const auto ahead = [&](int id, Kind kind, double seconds, int variant) {
        runner().track.push_back(TovrinEncounter(id, kind, runner().lane, runner().distance + runner().speed * seconds,
                                                 false, variant));
    };
    ahead(80, Kind::FOOD, 0.3, 5);   // beans
    ahead(81, Kind::DRUG, 1.0, 15);  // glue, while the beans' card is up
    ahead(82, Kind::FOOD, 3.0, 17);  // cowpeas: pulses again
    // Half a second: the beans at 0.3 have been reached, the glue at 1.0 has not.
    play(30);
    EXPECT_EQ(card(), (std::vector<std::string>{"Bean Bowl", std::string(TovrinFoodLessons::of(5)->reason)}));
    // Now about 1.2 seconds in, past the glue. The beans' card would have stayed up until about
    // 2.8, so the glue's card has replaced it.
    play(40);
    ASSERT_FALSE(card().empty());
    EXPECT_EQ(card().front(), "Glue Tin");
    play(60 * 4);
    // Two foods eaten shows that the cowpeas were reached. A card for them would have started near
    // 3 seconds and still be up now, at about 5.2, so the empty card below is not just one that
    // ran out.
    EXPECT_EQ(runner().food_count, 2);
    EXPECT_TRUE(card().empty()) << "one card for each group of foods";
}

// Focus when it first grows, the shield when the runner first has one: once each per player.
TEST_F(FirstMeeting, TheRunExplainsFocusAndTheShieldWhereThePlayerMeetsThem) {
    const auto play = [&](int ticks) {
        // Stops once the run leaves RUNNING, so a crash is left in the state the test wants to
        // look at.
        for (int i = 0; i < ticks && shell().session().state() == TovrinSession::State::RUNNING; ++i) {
            shell().tick();
            shell().frame(TovrinRunner::TICK_SECONDS);
        }
    };
    const std::vector<std::string> focus = {"Focus", std::string(TovrinRiskLessons::FOCUS.reason)};
    const std::vector<std::string> shield = {"Shield", std::string(TovrinRiskLessons::SHIELD.reason)};
    shell().action("play");
    runner().track.clear();
    // The road stays empty, so the loop below waits on focus alone. It goes one tick at a time to
    // catch the card as it appears, and the distance limit ends it if focus never grows.
    runner().next_row = 100000;
    while (runner().focus == 0 && runner().distance < 100.0) play(1);
    EXPECT_EQ(card(), focus) << "the moment the focus first grows";
    // Three seconds outlast the focus card, so the next card seen can only be a new one.
    play(60 * 3);
    EXPECT_TRUE(card().empty());

    // A crate just ahead in the same lane ends the run in SECOND_CHANCE, which the rewind needs.
    runner().track.push_back(TovrinEncounter(70, Kind::CRATE, runner().lane, runner().distance + 2.0));
    play(120);
    ASSERT_EQ(shell().session().state(), TovrinSession::State::SECOND_CHANCE);
    shell().action("rewind");
    // Steps until the rewind is over. The play helper can't do this, as it stops in any state but
    // RUNNING.
    for (int i = 0; i < 120 && shell().session().state() == TovrinSession::State::REWIND; ++i) {
        shell().tick();
        shell().frame(TovrinRunner::TICK_SECONDS);
    }
    // Removes the crate, which could otherwise be hit again as the run resumes.
    runner().track.clear();
    play(1);
    EXPECT_EQ(card(), shield) << "the run resumed under the shield";

    rig.restart();
    shell().action("play");
    runner().track.clear();
    runner().next_row = 100000;
    // Gives a shield from the start, a second way to meet it. The player already knows both
    // lessons, so neither may return.
    runner().protection = 1.0;  // a landing's shield
    play(60 * 3);
    EXPECT_TRUE(card().empty()) << "each said once to a player";
    EXPECT_TRUE(shell().profile().lesson_seen(TovrinRiskLessons::FOCUS.id));
    EXPECT_TRUE(shell().profile().lesson_seen(TovrinRiskLessons::SHIELD.id));
}

TEST_F(FirstMeeting, TheResultsNameTheItemsTouchedAndExplainFocusOnce) {
    const auto results_text = [&] {
        std::string text;
        // A std::function, because the lambda calls itself to go down through the menu's children.
        // Labels are joined with line breaks, so a search can't match across two of them.
        const std::function<void(const ui::Control&)> collect = [&](const ui::Control& c) {
            if (const auto* label = dynamic_cast<const ui::Label*>(&c)) text += label->text() + "\n";
            for (const auto& child : c.children()) collect(*child);
        };
        collect(*shell().hud.menu());
        return text;
    };
    const std::string focus(TovrinRiskLessons::FOCUS_LINE);
    meet();
    shell().action("end");
    ASSERT_EQ(shell().session().state(), TovrinSession::State::RESULTS);
    // Stops before the amount, so the test holds whatever the item costs.
    EXPECT_NE(results_text().find("Risky item this run: Glue Tin · cost "), std::string::npos) << results_text();
    EXPECT_NE(results_text().find(focus), std::string::npos);
    // The meeting above already marked FOCUS.id, yet the results must still explain focus, so that
    // line is remembered under FOCUS_ID.
    EXPECT_TRUE(shell().profile().lesson_seen(TovrinRiskLessons::FOCUS_ID));
    shell().action("play");
    // Ended at once with nothing touched, which gives the other wording and a second chance for
    // the focus line to repeat wrongly.
    shell().action("end");
    EXPECT_NE(results_text().find("No risky items touched this run."), std::string::npos);
    EXPECT_EQ(results_text().find(focus), std::string::npos) << "once per player";
}

TEST(DevicePrompts, KeysOnADesktopSwipesOnAPhone) {
    struct Case { const char* swipe; const char* keys; };
    // The last row has no swipe in it and must come through unchanged on both kinds of device.
    for (const Case& c : {Case{"Swipe up to jump", "Up to jump"},
                          {"Swipe down to slide", "Down to slide"},
                          {"Swipe sideways to dodge", "Left or right to dodge"},
                          {"Swipe sideways to switch lanes", "Left or right to switch lanes"},
                          {"Swipe to follow the sky water", "Left or right to follow the sky water"},
                          {"Swipe to browse", "Scroll to browse"},
                          {"Kombi ahead — change lanes", "Kombi ahead — change lanes"}}) {
        SCOPED_TRACE(c.swipe);
        EXPECT_EQ(device_prompt(c.swipe, false), c.keys);
        EXPECT_EQ(device_prompt(c.swipe, true), c.swipe);
    }
}

TEST(DevicePrompts, AFingerOnADesktopBringsTheSwipesBack) {
    // The setup is filled in by a lambda called on the spot, because the rig takes it when it is
    // built.
    ShellRig phone{[] {
        ShellSetup setup;
        setup.handheld = true;
        return setup;
    }()};
    phone.shell->action("play");
    phone.shell->frame(TovrinRunner::TICK_SECONDS);
    EXPECT_EQ(phone.shell->run_tip, "Swipe sideways to switch lanes");

    ShellRig desktop;
    desktop.shell->action("play");
    desktop.shell->frame(TovrinRunner::TICK_SECONDS);
    EXPECT_EQ(desktop.shell->run_tip, "Left or right to switch lanes");
    AppEvent finger;
    finger.type = AppEvent::Type::POINTER_DOWN;
    finger.pointer = 3;
    desktop.shell->handle(finger);
    // A new run after the touch, so its first tip is chosen with the finger already known.
    desktop.shell->action("play");
    desktop.shell->frame(TovrinRunner::TICK_SECONDS);
    EXPECT_EQ(desktop.shell->run_tip, "Swipe sideways to switch lanes");
}

TEST(HelpLines, TheChildLineComesFromTheSetting) {
    struct Case { const char* setting; const char* number; bool problem; };
    // An empty setting quietly means 116, and none or OFF means no number, in either case. Text
    // without digits and a number of 22 digits both fall back to 116 and report a problem, so a
    // wrong setting never leaves the player without a line to call.
    for (const Case& c : {Case{"", "116", false}, {"116", "116", false}, {"0800 055 555", "0800 055 555", false},
                          {"+263 116", "+263 116", false}, {"none", "", false}, {"OFF", "", false},
                          {"call us", "116", true}, {"1234567890123456789012", "116", true}}) {
        SCOPED_TRACE(c.setting);
        std::string problem;
        EXPECT_EQ(child_line_number(c.setting, problem), c.number);
        EXPECT_EQ(!problem.empty(), c.problem) << problem;
    }
    EXPECT_EQ(help_line("116"), "Get help: talk to the clinic nurse or a school counsellor, or call Childline free on 116.");
    // Without a number the part about calling is left out, and the sentence still ends properly.
    EXPECT_EQ(help_line(""), "Get help: talk to the clinic nurse or a school counsellor.");
}

}  // namespace
}  // namespace solvane
