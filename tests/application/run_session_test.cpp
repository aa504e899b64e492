/*
 * Drives a session through its states on an in-memory profile: home, running, second chance,
 * rewind, paused and results. The tests advance it tick by tick, clear the road or place a crate
 * to decide when a crash comes, and then compare the session with what the profile holds. Staged
 * values stand in for long runs. Injected file faults check that a failed save spends no
 * stopwatch, adds no water and can be tried again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "application/run_session.h"
#include "infrastructure/profile_test_support.h"
#include "support/profile_document_seam.h"

namespace solvane {
namespace {

using testing::FaultFiles;
using testing::ProfileWorld;
using State = TovrinSession::State;
using Kind = TovrinEncounter::Kind;

constexpr double TICK = 1.0 / 60.0;

// A session on a guest profile whose document the test shapes first.
struct SessionWorld {
    // The profile and the session use the world, so it is declared first and destroyed last.
    ProfileWorld world;
    std::unique_ptr<TovrinProfile> profile;
    std::unique_ptr<TovrinSession> session;

    explicit SessionWorld(int stopwatches = 10, bool timebreaker = false) {
        TovrinProfile::Document doc = testing::fresh_document();
        doc["stopwatches"] = stopwatches;
        if (timebreaker) {
            doc["owned"].push_back("veska");
            doc["selected"] = "veska";
        }
        // Written before open(), so the profile loads this document instead of starting without
        // one.
        world.files.disk[testing::GUEST] = doc.dump();
        profile = world.open();
        session = std::make_unique<TovrinSession>(
            *profile, [this](std::uint8_t* out, std::size_t n) { return world.random.fill(out, n); });
    }

    TovrinRunner& runner() { return session->staged_runner(); }

    // Clears the road and runs the given seconds without a hazard.
    void run_clear(double seconds) {
        // The cast drops a part tick: 1.5 seconds gives 90 ticks.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            // Done before every tick, so whatever the last one put on the road is gone before the
            // runner can reach it.
            runner().track.clear();
            runner().next_row = 600;
            session->advance(TICK);
        }
    }

    void crash_now() {
        TovrinRunner& r = runner();
        // Protection left over from earlier could spare the runner, so it is cleared. The crate
        // then stands half a unit ahead in the runner's own lane, and the tests count on one tick
        // to hit it.
        r.protection = 0.0;
        r.track.assign(1, TovrinEncounter(7, Kind::CRATE, r.lane, r.distance + 0.5));
        session->advance(TICK);
    }
};

TEST(RunSession, BeginStartsAFreshRun) {
    SessionWorld w;
    w.session->begin();
    EXPECT_EQ(w.session->state(), State::RUNNING);
    // The id is 32 lower-case hexadecimal digits, and a second begin() has to draw a new one.
    EXPECT_EQ(w.session->run_id().size(), 32u);
    EXPECT_EQ(w.session->run_id().find_first_not_of("0123456789abcdef"), std::string::npos);
    // Without a given seed the session picks one from 0 to 2147483647, the range of a non-negative
    // 32-bit integer.
    EXPECT_GE(w.runner().course.seed_value, 0);
    EXPECT_LE(w.runner().course.seed_value, 2147483647);
    // A checkpoint exists before the first tick, so a rewind has somewhere to go even right after
    // the start.
    EXPECT_EQ(w.session->checkpoints().size(), 1u);
    const std::string first_id = w.session->run_id();
    w.session->begin(1234);
    EXPECT_NE(w.session->run_id(), first_id);
    EXPECT_EQ(w.runner().course.seed_value, 1234);
}

TEST(RunSession, EarlyCrashRewindsToTheStart) {
    SessionWorld w;
    w.session->begin(5);
    // Shorter than the three seconds a rewind goes back, so the start is the place left to return
    // to.
    w.run_clear(1.5);
    w.crash_now();
    ASSERT_EQ(w.session->state(), State::SECOND_CHANCE);
    ASSERT_TRUE(w.session->rewind());
    EXPECT_EQ(w.session->state(), State::REWIND);
    EXPECT_EQ(w.runner().distance, 0.0);
    EXPECT_EQ(w.runner().crash, 0);
    // One of the ten default stopwatches is spent at the rewind itself, before the run continues.
    EXPECT_EQ(w.profile->stopwatches(), 9);
    EXPECT_TRUE(w.session->assisted());
    w.session->continue_after_rewind();
    EXPECT_EQ(w.session->state(), State::RUNNING);
}

TEST(RunSession, RewindGoesBackAtLeastThreeSeconds) {
    SessionWorld w;
    w.session->begin(5);
    w.run_clear(20.0);
    // Checkpoints are pruned to what a rewind can need.
    EXPECT_LE(w.session->checkpoints().size(), 26u);
    // Pruning must leave a checkpoint more than three seconds old, or a crash now would have
    // nothing far enough back.
    EXPECT_GT(w.runner().time - w.session->checkpoints().front().time, 3.0);
    const double crash_time = w.runner().time;
    w.crash_now();
    ASSERT_TRUE(w.session->rewind());
    // The crash comes one tick after crash_time was read, hence the extra tick. With a crash at
    // about 20 seconds the runner lands between 16.5 and about 17.02.
    EXPECT_LE(w.runner().time, crash_time - 3.0 + TICK);
    EXPECT_GT(w.runner().time, crash_time - 3.5);
}

TEST(RunSession, NoCheckpointNearHazardsOrInTheAir) {
    SessionWorld w;
    w.session->begin(5);
    w.run_clear(1.0);
    TovrinRunner& r = w.runner();
    // Two units ahead is close enough to count as a hazard, so the tick below must not add a
    // checkpoint.
    r.track.assign(1, TovrinEncounter(7, Kind::CRATE, 1, r.distance + 2.0));
    EXPECT_TRUE(w.session->close_to_hazard());
    const std::size_t before = w.session->checkpoints().size();
    w.session->advance(TICK);
    EXPECT_EQ(w.session->checkpoints().size(), before);
    w.run_clear(0.5);
    r.command(Command::JUMP);
    const std::size_t on_ground = w.session->checkpoints().size();
    // Half a second after the jump command, in which the count has to stand still.
    for (int i = 0; i < 30; ++i) w.session->advance(TICK);
    EXPECT_EQ(w.session->checkpoints().size(), on_ground);
}

TEST(RunSession, SecondCrashFinishesTheRun) {
    SessionWorld w;
    w.session->begin(5);
    w.run_clear(4.0);
    w.crash_now();
    ASSERT_TRUE(w.session->rewind());
    w.session->continue_after_rewind();
    w.run_clear(2.0);
    w.crash_now();
    // Nine stopwatches are left, yet the second crash goes straight to the results: a run gets one
    // rewind.
    EXPECT_EQ(w.session->state(), State::RESULTS);
    EXPECT_TRUE(w.session->saved());
    EXPECT_EQ(w.profile->stopwatches(), 9);
}

TEST(RunSession, SecondChanceNeedsAStopwatchOutsidePractice) {
    struct Case { bool timebreaker; bool practice; State after_crash; };
    // All three cases have no stopwatch. Practice alone opens the second chance; the timebreaker
    // without it does not.
    for (const Case& c : {Case{false, false, State::RESULTS}, {true, true, State::SECOND_CHANCE},
                          {true, false, State::RESULTS}}) {
        SCOPED_TRACE(::testing::Message() << "timebreaker " << c.timebreaker << " practice " << c.practice);
        SessionWorld w(0, c.timebreaker);
        w.session->begin(-1, c.practice);
        EXPECT_EQ(w.session->practice(), c.practice);
        w.run_clear(1.0);
        w.crash_now();
        EXPECT_EQ(w.session->state(), c.after_crash);
    }
}

TEST(RunSession, PracticeRewindIsFreeAndSlowsTheRoad) {
    SessionWorld w(0, true);
    w.session->begin(9, true);
    w.run_clear(4.0);
    w.crash_now();
    ASSERT_TRUE(w.session->rewind());
    // The count starts at zero and stays there, so the practice rewind neither needs nor takes a
    // stopwatch.
    EXPECT_EQ(w.profile->stopwatches(), 0);
    w.session->continue_after_rewind();
    EXPECT_EQ(w.session->time_shift_left(), 2.4);
    // One of the 2.4 seconds passes, so the road is still slowed when the speed is compared.
    w.run_clear(1.0);
    TovrinRunner& r = w.runner();
    // The speed of a tick comes from the distance before its move. Taking off the last step, speed
    // times TICK, recovers that distance.
    const double curve = TovrinCourse::speed_at(r.distance - r.speed * TICK, r.pressure_time > 0);
    EXPECT_NEAR(r.speed, curve * 0.67, 1e-9);
    // The tick that ends the slowed time is slowed by the share of it that was slowed.
    TovrinSession::Staged ending;
    // Half a tick of slowed time is left, so half of the 0.33 reduction applies and the factor is
    // 0.835.
    ending.time_shift_left = TICK / 2;
    w.session->stage(ending);
    r.track.clear();
    w.session->advance(TICK);
    const double before = TovrinCourse::speed_at(r.distance - r.speed * TICK, r.pressure_time > 0);
    EXPECT_NEAR(r.speed, before * (1 - 0.33 * 0.5), 1e-6);
    EXPECT_EQ(w.session->time_shift_left(), 0.0);
}

TEST(RunSession, MomentumWater) {
    SessionWorld w(0, true);
    w.session->begin(9, true);
    struct Case { double clean; int water; };
    // The cases fit three water for each full 160 of clean distance, up to twelve: 479 holds two
    // full steps and gives 6, 639 holds three and gives 9, and 640 reaches the limit.
    for (const Case& c : {Case{0, 0}, {159.9, 0}, {479, 6}, {639, 9}, {640, 12}, {5000, 12}}) {
        TovrinSession::Staged clean;
        clean.furthest_clean = c.clean;
        w.session->stage(clean);
        EXPECT_EQ(w.session->momentum_water(), c.water) << c.clean;
    }
    // The same distance outside practice gives no momentum water.
    SessionWorld ranked;
    ranked.session->begin(9);
    TovrinSession::Staged far;
    far.furthest_clean = 5000;
    ranked.session->stage(far);
    EXPECT_EQ(ranked.session->momentum_water(), 0);
}

TEST(RunSession, SettlesTheWholeScoreAndDuration) {
    struct Case { std::int64_t previous_best; bool record; };
    // The score of 1234.9 is cut to 1234, so it beats a best of 1233 but merely equals 1234, which
    // is no record.
    for (const Case& c : {Case{1233, true}, {1234, false}}) {
        SCOPED_TRACE(c.previous_best);
        SessionWorld w;
        w.session->begin(3);
        TovrinProfile::Document doc = ProfileDocumentSeam::document(*w.profile);
        doc["league_best"] = c.previous_best;
        // The best is set after begin(), so the session has to read it from the profile later than
        // that.
        ASSERT_TRUE(ProfileDocumentSeam::replace(*w.profile, doc));
        w.runner().score = 1234.9;
        w.runner().time = 65.4321;
        w.runner().water = 7;
        w.session->finish();
        EXPECT_EQ(w.session->state(), State::RESULTS);
        EXPECT_TRUE(w.session->saved());
        EXPECT_EQ(w.session->previous_best(), c.previous_best);
        EXPECT_EQ(w.session->new_record(), c.record);
        const TovrinProfile::Document run = ProfileDocumentSeam::completed_run(*w.profile, w.session->run_id());
        EXPECT_EQ(run["score"], 1234);
        // 65.4321 seconds are 65432.1 milliseconds, and the fraction is dropped.
        EXPECT_EQ(run["duration_ms"], 65432);
        EXPECT_EQ(run["water"], 7);
        EXPECT_EQ(run["seed"], 3);
        EXPECT_EQ(run["rules"], TovrinRunner::RULES);
        EXPECT_EQ(w.profile->water(), 7);
    }
}

TEST(RunSession, FinishIsIgnoredAtHomeAndDuringTheRewind) {
    SessionWorld w;
    w.session->finish();
    EXPECT_EQ(w.session->state(), State::HOME);
    w.session->begin(5);
    w.run_clear(4.0);
    w.crash_now();
    ASSERT_TRUE(w.session->rewind());
    // A finish during the rewind must change nothing, neither the state nor the profile, where the
    // run has no entry yet.
    w.session->finish();
    EXPECT_EQ(w.session->state(), State::REWIND);
    EXPECT_EQ(ProfileDocumentSeam::completed_run(*w.profile, w.session->run_id()).size(), 0u);
}

TEST(RunSession, AFailedStopwatchLeavesTheSecondChance) {
    SessionWorld w;
    w.session->begin(5);
    w.run_clear(4.0);
    w.crash_now();
    w.world.files.inject(FaultFiles::Fault::FAIL, static_cast<int>(w.world.files.steps.size()));  // the next step fails
    EXPECT_FALSE(w.session->rewind());
    EXPECT_EQ(w.session->state(), State::SECOND_CHANCE);
    EXPECT_EQ(w.session->error(), "Could not save the stopwatch. Try again or finish the run.");
    // The stopwatch is still there after the failed save, so the retry below brings the count to 9
    // and not 8.
    EXPECT_EQ(w.profile->stopwatches(), 10);
    w.world.files.restart();
    EXPECT_TRUE(w.session->rewind());
    EXPECT_TRUE(w.session->error().empty());
    EXPECT_EQ(w.profile->stopwatches(), 9);
}

TEST(RunSession, AFailedSaveCanBeRetriedAndCountsOnce) {
    SessionWorld w;
    w.session->begin(5);
    w.runner().water = 4;
    w.runner().score = 100.0;
    // The index equals the number of file steps taken so far, which makes the save in finish() the
    // one that fails.
    w.world.files.inject(FaultFiles::Fault::FAIL, static_cast<int>(w.world.files.steps.size()));
    w.session->finish();
    // The results are shown even though the save failed; saved() and the error text tell the two
    // apart.
    EXPECT_EQ(w.session->state(), State::RESULTS);
    EXPECT_FALSE(w.session->saved());
    EXPECT_EQ(w.session->error(), "Progress could not be saved. Retry before leaving.");
    EXPECT_EQ(w.profile->water(), 0);
    w.world.files.restart();
    w.session->finish();
    EXPECT_TRUE(w.session->saved());
    EXPECT_TRUE(w.session->error().empty());
    // A further finish() on a saved run must not add the four water again.
    w.session->finish();
    EXPECT_EQ(w.profile->water(), 4);
}

TEST(RunSession, PauseAndResume) {
    SessionWorld w;
    // There is no run to pause at home, so the state stays as it is.
    w.session->pause();
    EXPECT_EQ(w.session->state(), State::HOME);
    w.session->begin(5);
    w.session->pause();
    EXPECT_EQ(w.session->state(), State::PAUSED);
    const double time = w.runner().time;
    w.session->advance(TICK);
    EXPECT_EQ(w.runner().time, time);  // paused time does not count
    w.session->resume();
    EXPECT_EQ(w.session->state(), State::RUNNING);
    w.session->home();
    EXPECT_EQ(w.session->state(), State::HOME);
    // Going home leaves the last run's model in place.
    EXPECT_TRUE(w.session->model().has_value());
}

}  // namespace
}  // namespace solvane
