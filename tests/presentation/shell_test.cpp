/*
 * Plays whole runs through the shell without a player and checks how session state, screen and
 * profile move together. Ticks and frames are stepped by hand from a fixed seed, so a run goes
 * from play to crash, rewind and results with no real clock. Other tests cover keys, the
 * background event and whether repeated runs leave extra scene nodes behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/profile_document_seam.h"
#include "support/shell_rig.h"

namespace solvane {
namespace {

using State = TovrinSession::State;
using testing::ShellRig;

// Length in seconds of one frame at 60 per second; loop bounds and expected frame counts below are
// worked out from it.
constexpr double TICK = 1.0 / 60.0;

class Shell : public ::testing::Test {
protected:
    // Fixes the first seed so the unsteered runs do not depend on a random one. It is static
    // because it supplies the initializer of the rig member.
    static ShellSetup seeded() {
        ShellSetup setup;
        setup.first_seed = 7;
        return setup;
    }

    // Plays ticks and frames with nobody steering until the session leaves RUNNING.
    static void run_until_crash(TovrinShell& shell) {
        // The cap is 7200 passes, two minutes at 60 per second, so a run that never crashes cannot
        // hang the test. The loop then ends with the state still RUNNING, which is why callers
        // assert the state afterwards.
        for (int i = 0; i < 60 * 120 && shell.session().state() == State::RUNNING; ++i) {
            shell.tick();
            shell.frame(TICK);
        }
    }

    static std::size_t nodes_under(const Node& node) {
        // Starts at 1 to count the node itself, so a leaf gives 1 and a parent with two leaves
        // gives 3.
        std::size_t count = 1;
        for (const auto& child : node.children()) count += nodes_under(*child);
        return count;
    }

    ShellRig rig{seeded()};
    std::vector<std::string> lines;
};

TEST_F(Shell, OpensOnTheHomeScreenWithTheGuestProfile) {
    TovrinShell& shell = *rig.shell;
    EXPECT_EQ(shell.screen(), ScreenId::HOME);
    EXPECT_EQ(shell.shown_state(), State::HOME);
    EXPECT_EQ(shell.profile().path(), std::string(ShellRig::FOLDER) + "/tovrin_run.json");
}

TEST_F(Shell, PlaysARunThroughTheSecondChanceAndTheRewindIntoTheProfile) {
    TovrinShell& shell = *rig.shell;
    shell.traced = [this](const std::string& line) { lines.push_back(line); };
    shell.action("play");
    ASSERT_EQ(shell.screen(), ScreenId::RUN);
    ASSERT_EQ(shell.session().state(), State::RUNNING);
    const std::string run_id = shell.session().run_id();
    const auto stopwatches = shell.profile().stopwatches();
    // The rewind below spends one stopwatch, so the starting profile must hold at least one.
    ASSERT_GE(stopwatches, 1);

    run_until_crash(shell);
    ASSERT_EQ(shell.session().state(), State::SECOND_CHANCE);
    EXPECT_EQ(shell.screen(), ScreenId::SECOND_CHANCE);

    const double crashed_at = shell.session().model()->distance;
    shell.action("rewind");
    ASSERT_EQ(shell.session().state(), State::REWIND);
    EXPECT_EQ(shell.screen(), ScreenId::REWIND);
    EXPECT_DOUBLE_EQ(shell.rewind_time(), TovrinShell::REWIND_ANIMATION_SECONDS);
    EXPECT_LT(shell.session().model()->distance, crashed_at);
    EXPECT_EQ(shell.profile().stopwatches(), stopwatches - 1);
    // The animation plays on frames; the road does not move meanwhile.
    const double restored_at = shell.session().model()->distance;
    // Ticks run alongside frames here, so an almost unchanged distance afterwards shows that they
    // do not advance the run during the rewind. The limit of 120 stops a rewind that never
    // finishes.
    int frames = 0;
    while (shell.session().state() == State::REWIND && frames < 120) {
        shell.tick();
        shell.frame(TICK);
        ++frames;
    }
    EXPECT_EQ(shell.session().state(), State::RUNNING);
    EXPECT_EQ(shell.screen(), ScreenId::RUN);
    // 0.85 seconds at 60 frames per second is 51 frames; 50 to 52 are accepted, which leaves room
    // for rounding in the summed frame times.
    EXPECT_NEAR(frames, 0.85 * 60, 1.0);
    EXPECT_NEAR(shell.session().model()->distance, restored_at, 1.0);

    run_until_crash(shell);  // a rewound run has no second Second Chance
    ASSERT_EQ(shell.session().state(), State::RESULTS);
    EXPECT_EQ(shell.screen(), ScreenId::RESULTS);
    EXPECT_TRUE(shell.session().saved());

    // Counts by id so that a run stored twice shows up as 2. An entry without an id reads as empty
    // and does not match.
    const auto count_run = [&run_id](const TovrinProfile& profile) {
        const auto& runs = ProfileDocumentSeam::document(profile)["runs"];
        return std::count_if(runs.begin(), runs.end(), [&](const auto& r) { return r.value("id", "") == run_id; });
    };
    EXPECT_EQ(count_run(shell.profile()), 1);
    const auto water = shell.profile().water();
    shell.action("end");  // a second settlement of the same run changes nothing
    EXPECT_EQ(count_run(shell.profile()), 1);
    EXPECT_EQ(shell.profile().water(), water);

    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    const auto result = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.rfind("RESULT ", 0) == 0; });
    ASSERT_NE(result, lines.end());
    // The spaces around the word matter: without them "unsaved" would match too.
    EXPECT_NE(result->find(" saved "), std::string::npos) << *result;

    rig.restart();
    EXPECT_EQ(count_run(rig.shell->profile()), 1);
    EXPECT_EQ(rig.shell->profile().water(), water);
    EXPECT_EQ(rig.shell->profile().stopwatches(), stopwatches - 1);
}

TEST_F(Shell, KeysSteerOnlyWhileRunning) {
    TovrinShell& shell = *rig.shell;
    const auto press = [&shell](Key key) {
        AppEvent e;
        e.type = AppEvent::Type::KEY_DOWN;
        e.key = key;
        shell.handle(e);
    };
    press(Key::ENTER);  // Enter plays from home
    ASSERT_EQ(shell.session().state(), State::RUNNING);
    press(Key::A);
    EXPECT_EQ(shell.session().model()->lane, -1);
    press(Key::ESCAPE);
    EXPECT_EQ(shell.screen(), ScreenId::PAUSED);
    press(Key::D);
    // The lane was -1 before the pause, so a D press that got through would have changed it.
    EXPECT_EQ(shell.session().model()->lane, -1);
    press(Key::ESCAPE);
    EXPECT_EQ(shell.screen(), ScreenId::RUN);
}

TEST_F(Shell, GoingFromHomeToARunAndBackBuildsNothing) {
    TovrinShell& shell = *rig.shell;
    // Road views are pooled by look, and each run's seed brings new looks; everything else stays.
    const auto built = [&shell] {
        // Subtracts the pooled road views from the whole scene, leaving the part that must stay
        // constant from run to run.
        return nodes_under(shell.world().scene.root) - nodes_under(*shell.world().street.props);
    };
    const auto visit = [&shell] {
        shell.action("play");
        shell.frame(TICK);
        shell.action("home");
        shell.frame(TICK);
    };
    // This visit comes before the baseline count, so nodes built once on first use are not
    // mistaken for growth in the three visits that follow.
    visit();  // the first run lends its road views
    const std::size_t nodes = built();
    for (int i = 0; i < 3; ++i) visit();
    EXPECT_EQ(built(), nodes);
}

TEST_F(Shell, BackgroundPausesARunningRun) {
    TovrinShell& shell = *rig.shell;
    shell.action("play");
    AppEvent e;
    // No key or button is involved: the event alone must both pause the session and bring up the
    // paused screen.
    e.type = AppEvent::Type::BACKGROUND;
    shell.handle(e);
    EXPECT_EQ(shell.session().state(), State::PAUSED);
    EXPECT_EQ(shell.screen(), ScreenId::PAUSED);
}

}  // namespace
}  // namespace solvane
