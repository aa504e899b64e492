/*
 * Drives a gallery run tick by tick and checks how it takes keys, stops at a crash and starts
 * over. Keys pressed during a run wait for the next tick. After a crash, a run without a pilot
 * waits for a key, while a piloted one counts down and restarts itself.
 */
#include <gtest/gtest.h>

#include "presentation/gallery/player_run.h"

namespace solvane {
namespace {

// Runs idle until the first crash.
void crash(PlayerRun& run) {
    // Capped at 3600 ticks, so a course that never stops an idle runner fails below instead of
    // looping forever.
    for (int i = 0; i < 60 * 60 && run.runner().crash == 0; ++i) run.tick();
    ASSERT_NE(run.runner().crash, 0);
}

TEST(PlayerRun, EnterStartsTheNextSeedAfterACrash) {
    PlayerRun run(7, nullptr);
    EXPECT_FALSE(run.key(Key::ENTER));  // nothing to restart while running
    crash(run);
    EXPECT_EQ(run.tick(), PlayerRun::Tick::WAITING_AFTER_CRASH);
    EXPECT_TRUE(run.key(Key::R));
    EXPECT_EQ(run.runner().course.seed_value, 8);
    EXPECT_EQ(run.runner().crash, 0);
}

TEST(PlayerRun, APilotRestartsByItselfAfterAPause) {
    int asked = 0;
    PlayerRun run(7, [&asked](const TovrinRunner&) {
        ++asked;
        return std::optional<Command>();
    });
    crash(run);
    EXPECT_GT(asked, 0);
    int waited = 0;
    while (run.tick() == PlayerRun::Tick::WAITING_AFTER_CRASH) ++waited;
    // The tick that restarts the run returns something else and is not counted, hence one less
    // than the full pause.
    EXPECT_EQ(waited, static_cast<int>(PlayerRun::RESTART_SECONDS * 60) - 1);
    EXPECT_EQ(run.runner().course.seed_value, 8);
}

TEST(PlayerRun, KeysQueueCommandsForTheNextTick) {
    PlayerRun run(7, nullptr);
    EXPECT_FALSE(run.key(Key::A));
    EXPECT_FALSE(run.key(Key::SPACE));
    EXPECT_EQ(run.runner().lane, 0);
    EXPECT_EQ(run.tick(), PlayerRun::Tick::RAN);
    EXPECT_EQ(run.runner().lane, -1);
    EXPECT_GT(run.runner().jump_time, 0.0);
}

}  // namespace
}  // namespace solvane
