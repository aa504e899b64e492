/*
 * Checks what a player is told during a run: the tip line, the cues, the cards, the spark, the
 * phase word and the order of the traced lines. The fixture starts a seeded run, empties its road
 * and collects what the shell traces. A test then puts encounters straight into the runner's
 * track, calls tick() and frame() itself and reads the outcome from the HUD or from those lines.
 * Ticks and frames are separate steps here, because some outcomes must come from a tick alone and
 * others depend on what a frame has drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/profile_document_seam.h"
#include "support/shell_rig.h"

namespace solvane {
namespace {

using State = TovrinSession::State;
using Kind = TovrinEncounter::Kind;
using Hwindi = TovrinEncounter::Hwindi;
using testing::ShellRig;

constexpr double TICK = TovrinRunner::TICK_SECONDS;

// A run under way on an empty road, so each test places exactly what it needs.
class Feedback : public ::testing::Test {
protected:
    void SetUp() override {
        shell().traced = [this](const std::string& line) { lines.push_back(line); };
        shell().action("play");
        runner().track.clear();
        // Far beyond the distance these tests cover, so no new row joins the encounters a test
        // places.
        runner().next_row = 100000;
        // Hits count from the first tick; the shield tests set this back to 1.0 themselves.
        runner().protection = 0.0;
    }

    TovrinShell& shell() { return *rig.shell; }
    TovrinRunner& runner() { return shell().session().staged_runner(); }

    // Plays ticks and frames until a line starting with `prefix` is traced (or two seconds pass).
    void play_until(const std::string& prefix) {
        // Returns at once if an earlier line already matches, and quietly after 120 rounds if none
        // comes, so callers check the outcome themselves. Each round ticks before it draws.
        for (int i = 0; i < 120 && !traced(prefix); ++i) {
            shell().tick();
            shell().frame(TICK);
        }
    }
    bool traced(const std::string& prefix) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    std::size_t index_of(const std::string& prefix) const {
        // A prefix that was not traced gives lines.size(), which is past every real index. Check
        // with traced() before comparing two positions.
        return std::size_t(std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }) -
                           lines.begin());
    }
    std::vector<std::string> cards() {
        std::vector<std::string> items;
        for (auto& card : shell().hud.run_controls().encounters->children()) {
            // Relies on how a card is built: its first child is a column whose first two children
            // are the title and detail labels. Each card adds two strings, so two cards give four.
            // A change to the card's layout must be followed here.
            const auto* column = card->children()[0].get();
            items.push_back(dynamic_cast<const ui::Label*>(column->children()[0].get())->text());
            items.push_back(dynamic_cast<const ui::Label*>(column->children()[1].get())->text());
        }
        return items;
    }
    // An encounter this far ahead in the runner's lane, `seconds` before the runner reaches it.
    TovrinEncounter ahead(int id, Kind kind, double seconds, int lane = 0) {
        // Turns time into distance at the present speed: at a speed of 10, 0.4 s becomes 4 units
        // ahead.
        return TovrinEncounter(id, kind, lane, runner().distance + seconds * runner().speed);
    }

    ShellRig rig{[] {
        ShellSetup setup;
        setup.first_seed = 7;
        return setup;
    }()};
    std::vector<std::string> lines;
};

TEST_F(Feedback, TheTipLineGivesAWarningFirstThenTheMessageThenTheStartTipThenTheTimeShift) {
    struct Case {
        const char* name;
        bool crate_cued, message, start_tip, time_shift;
        const char* tip;
    };
    const std::string warning = "Up to jump";  // a crate's warning, in the keys of a desktop
    // Each row drops the strongest remaining claim and keeps the weaker ones true, so a row shows
    // that its text beats all those below it, not just that it can appear.
    for (const Case& c : {Case{"a warning above all", true, true, true, true, ""},
                          Case{"the message", false, true, true, true, "Hazy vision · move to a clear lane"},
                          Case{"the start tip", false, false, true, true, "Left or right to switch lanes"},
                          Case{"the road slowed", false, false, false, true, "Time Shift · Road slowed"},
                          Case{"nothing", false, false, false, false, ""}}) {
        SCOPED_TRACE(c.name);
        shell().action("play");
        runner().track.clear();
        runner().next_row = 100000;
        if (c.message) {
            // Close enough to be hit within the three ticks that both message rows run, and
            // unprotected, so the hit leaves its message behind.
            runner().track.push_back(TovrinEncounter(6, Kind::VAPE, 0, runner().distance + 0.3));
            runner().protection = 0.0;
        }
        // Past the start tip's 1.55 s unless it is asked for.
        for (int i = 0; i < (c.start_tip ? 3 : 100); ++i) shell().tick();
        // The crate comes after the ticks, so it is still a full second ahead when the frame picks
        // the tip.
        runner().track.clear();
        if (c.crate_cued) runner().track.push_back(ahead(5, Kind::CRATE, 1.0));
        TovrinSession::Staged shift;
        // Staged after the ticks too: 100 of them last about 1.67 s and would use up most of the
        // 2.0 s.
        shift.time_shift_left = c.time_shift ? 2.0 : 0.0;
        shell().session().stage(shift);
        shell().frame(TICK);
        EXPECT_EQ(shell().run_tip, c.crate_cued ? warning : std::string(c.tip));
    }
}

TEST_F(Feedback, AConductorsArmIsCuedOnlyForARunnerInTheMiddleLane) {
    TovrinEncounter arm(21, Kind::ALCOHOL, 0, 0.0);
    arm.reach_from_lane = 1;
    arm.hwindi = Hwindi::BEER;
    // 1.2 s before the hand's moment: inside the warning's 1.45 s.
    arm.at = runner().distance + 1.2 * runner().speed;
    runner().track.push_back(arm);
    // The arm stays where it is and only the runner's lane changes, so the lane alone decides
    // whether there is a cue.
    runner().lane = 1;
    EXPECT_EQ(shell().upcoming(), nullptr);
    runner().lane = 0;
    ASSERT_NE(shell().upcoming(), nullptr);
    shell().frame(TICK);
    EXPECT_TRUE(traced("HWINDI WARNING BEER "));
    // Counts every traced line, so a second announcement in any wording would show.
    const std::size_t announced = lines.size();
    shell().frame(TICK);  // announced once
    EXPECT_EQ(lines.size(), announced);
}

TEST_F(Feedback, NothingIsCuedHighInAFlight) {
    runner().track.push_back(ahead(5, Kind::CRATE, 1.0));
    runner().power_kind = Kind::JETPACK;
    // The crate is one second ahead in both checks. With 50 units of flight left it gives no cue,
    // with 20 left it does.
    runner().power_end = runner().distance + 50.0;
    EXPECT_EQ(shell().upcoming(), nullptr);
    runner().power_end = runner().distance + 20.0;  // the descent
    EXPECT_NE(shell().upcoming(), nullptr);
}

TEST_F(Feedback, ARiskyItemShowsItsCardAndLogsTheResetBeforeThePenalty) {
    runner().score = 1000.0;
    runner().track.push_back(TovrinEncounter(9, Kind::VAPE, 0, runner().distance + 1.0));
    play_until("PENALTY ");
    ASSERT_TRUE(traced("FOCUS_RESET VAPE haze="));
    EXPECT_LT(index_of("FOCUS_RESET"), index_of("PENALTY VAPE -"));
    // The card writes its minus as "−", while the traced PENALTY line uses a plain hyphen.
    EXPECT_EQ(cards(), (std::vector<std::string>{"Vape", "−150 points"}));
}

TEST_F(Feedback, AnOfferOfAPacketIsNamedByTheOfferWhateverTheArmCarries) {
    TovrinEncounter arm(45, Kind::DRUG, 0, 0.0, false, 12);
    arm.reach_from_lane = -1;
    arm.hwindi = Hwindi::PACKET;
    // Set after construction, because the position depends on the runner's distance and speed at
    // this moment.
    arm.at = runner().distance + 0.3 * runner().speed;
    runner().track.push_back(arm);
    play_until("PENALTY ");
    ASSERT_FALSE(cards().empty());
    EXPECT_EQ(cards()[0], "Unsafe substance offer");
}

// A shield does not change what was held out: the card names the offer, not the arm's kind.
TEST_F(Feedback, AShieldedOfferIsNamedByTheOfferToo) {
    struct Case {
        Hwindi offer;
        Kind kind;
        const char* name;
    };
    for (const Case& c : {Case{Hwindi::PACKET, Kind::DRUG, "Unsafe substance offer"},
                          {Hwindi::BEER, Kind::ALCOHOL, "Alcohol offer"}}) {
        SCOPED_TRACE(c.name);
        shell().action("play");
        runner().track.clear();
        runner().next_row = 100000;
        runner().protection = 1.0;
        TovrinEncounter arm(46, c.kind, 0, runner().distance + 0.3 * runner().speed);
        arm.reach_from_lane = -1;
        arm.hwindi = c.offer;
        runner().track.push_back(arm);
        // Forty ticks are about 0.67 s, well past the arm at 0.3 s. No frame is drawn, so the card
        // must come from the tick. The second round also needs play to have removed the first
        // round's card, or the loop would end at once.
        for (int i = 0; i < 40 && cards().empty(); ++i) shell().tick();
        EXPECT_EQ(cards(), (std::vector<std::string>{c.name, "Shield blocked the hit"}));
    }
}

TEST_F(Feedback, AShieldedObstacleShowsNoCardAndAShieldedRiskyItemDoes) {
    runner().protection = 1.0;
    runner().track.push_back(TovrinEncounter(9, Kind::CRATE, 0, runner().distance + 0.5));
    runner().track.push_back(TovrinEncounter(10, Kind::VAPE, 0, runner().distance + 3.0));
    // Half a second carries the runner past both encounters, the crate first, yet only the vape
    // leaves a card.
    for (int i = 0; i < 30; ++i) shell().tick();
    EXPECT_EQ(cards(), (std::vector<std::string>{"Vape", "Shield blocked the hit"}));
}

TEST_F(Feedback, ABottleSparksWhereItsViewStoodAndNotWhenItWasNeverDrawn) {
    runner().track.push_back(TovrinEncounter(9, Kind::WATER, 0, runner().distance + 0.3));
    play_until("WATER 9 ");  // ticks only: no frame has drawn the bottle
    EXPECT_EQ(cards(), (std::vector<std::string>{"Water Bottle", "+1 water"}));
    shell().frame(TICK);
    EXPECT_FALSE(shell().spark_shown());

    runner().track.push_back(ahead(10, Kind::WATER, 0.3));
    lines.clear();
    // Draws before it ticks, the reverse of play_until, so the bottle has a view on the road
    // before the runner collects it.
    for (int i = 0; i < 60 && !traced("WATER 10 "); ++i) {
        shell().frame(TICK);
        shell().tick();
    }
    shell().frame(TICK);
    EXPECT_TRUE(shell().spark_shown());
}

TEST_F(Feedback, ACrashWithoutASecondChanceShowsTheResultsInThatTickAfterItsEvents) {
    TovrinProfile::Document doc = ProfileDocumentSeam::document(shell().profile());
    // With no stopwatch left there is no second chance, so the crash ends the run; the rewind test
    // below keeps the stopwatches and stops in SECOND_CHANCE instead.
    doc["stopwatches"] = 0;
    ASSERT_TRUE(ProfileDocumentSeam::replace(shell().profile(), doc));
    runner().track.push_back(TovrinEncounter(9, Kind::CRATE, 0, runner().distance + 0.5));
    // Stops on the very tick that leaves RUNNING and draws no frame, so the results screen must
    // have been opened by that tick.
    for (int i = 0; i < 60 && shell().session().state() == State::RUNNING; ++i) shell().tick();
    EXPECT_EQ(shell().session().state(), State::RESULTS);
    EXPECT_EQ(shell().screen(), ScreenId::RESULTS);
    ASSERT_TRUE(traced("CONTACT CRATE 9 "));
    ASSERT_TRUE(traced("RESULT "));
    EXPECT_LT(index_of("CONTACT"), index_of("RESULT"));
}

TEST_F(Feedback, ARewindReturnsEveryRoadViewToThePool) {
    runner().track.push_back(ahead(9, Kind::CRATE, 0.4));
    // One frame has to draw the crate first, or there would be no view for the rewind to return.
    shell().frame(TICK);
    EXPECT_FALSE(shell().world().road_views.visible_objects.empty());
    for (int i = 0; i < 60 && shell().session().state() == State::RUNNING; ++i) shell().tick();
    ASSERT_EQ(shell().session().state(), State::SECOND_CHANCE);
    shell().action("rewind");
    EXPECT_TRUE(shell().world().road_views.visible_objects.empty());
    EXPECT_TRUE(shell().hud.run_controls().encounters->children().empty());
}

TEST_F(Feedback, ThePhaseWordNamesTheCrashThenTheNearestCueThenClear) {
    EXPECT_EQ(shell().phase_label(), "CLEAR");
    runner().track.push_back(ahead(5, Kind::CRATE, 1.0));
    EXPECT_EQ(shell().phase_label(), "CUE");
    // Finished encounters give no cue, so CONTACT below can only come from the crash, which holds
    // the crate's id.
    runner().track.front().done = true;
    runner().crash = 5;
    EXPECT_EQ(shell().phase_label(), "CONTACT");
}

}  // namespace
}  // namespace solvane
