// The bounds on a submitted run follow from the game's own rules: no run the game can
// produce goes beyond them, and the best runs come close to them.
#include "content/road_items.h"
#include "server/run_limits.h"

#include "domain/course.h"
#include "domain/runner.h"
#include "sim_run.h"

#include <gtest/gtest.h>

#include <cmath>

namespace solvane {
namespace {

using server::farthest_distance;
using server::run_limits;

std::int64_t ms(double seconds) { return std::llround(seconds * 1000); }
std::int64_t score_at(double seconds, bool power_ups) { return run_limits(ms(seconds), power_ups).score; }

TEST(RunLimits, PeakRatesFollowFromTheSpeedCapFullFocusAndTheSkyJet) {
    // On the ground: the capped speed at full focus. Flying: 25 % faster, every metre thrice.
    const double ground = TovrinCourse::SPEED_CAP * (1 + 0.05 * TovrinRunner::MAX_FOCUS);
    const double flying = ground * (1 + TovrinRunner::JET_ACCELERATION) * TovrinRunner::JET_SCORE_MULTIPLIER;
    EXPECT_NEAR(ground, 29.375, 1e-9);
    EXPECT_NEAR(flying, 110.156, 1e-3);
    // Past the cap (reached at 681.8 m, some 37 s in when always pressured) and before any jet.
    EXPECT_NEAR(score_at(80, false) - score_at(70, false), 10 * ground, 1.5);
    EXPECT_NEAR(score_at(80, true) - score_at(70, true), 10 * ground, 1.5);

    // The first Sky Jet stands 2400 m in at the earliest; a second within its 115-m flight is all flown.
    double start = 0;
    while (farthest_distance(ms(start), true) < 2405) start += 0.01;
    EXPECT_NEAR(score_at(start + 1, true) - score_at(start, true), flying, 1.5);
    EXPECT_NEAR(score_at(start + 1, false) - score_at(start, false), ground, 1.5);

    // Jets come at most every 2400 m, so the cap of 108,000 is out of reach for the first 50 minutes.
    EXPECT_LT(score_at(3000, true), 108000);
    EXPECT_EQ(score_at(3600, true), 108000);
}

TEST(RunLimits, NoScoreBeforeTheFirstMetre) {
    // A score of 1 needs a metre of road: under 100 ms even for the fastest runner, never 0.
    std::int64_t first = 0;
    while (run_limits(first, true).score < 1) ++first;
    EXPECT_GT(first, 60);
    EXPECT_LT(first, 100);
    EXPECT_EQ(run_limits(first - 1, true).score, 0);
    // The first water lies 20 m in at the earliest.
    EXPECT_EQ(run_limits(ms(1), true).water, 0);
    EXPECT_GT(run_limits(ms(2), true).water, 0);
}

TEST(RunLimits, RunsOfTheGameStayWithinAndTheBestComeClose) {
    // The autopilot plays ten-minute runs with every power-up it meets.
    double closest = 0, closest_water = 0;
    for (std::int64_t seed : {7, 9, 11}) {
        SimOptions options;
        options.seed = seed;
        const SimResult run = run_simulation(options);
        const std::int64_t duration = std::llround(run.ticks * 1000.0 / 60.0);
        const server::RunLimits limits = run_limits(duration, true);
        SCOPED_TRACE(seed);
        EXPECT_LE(static_cast<std::int64_t>(run.score), limits.score);
        EXPECT_LE(run.water, limits.water);
        closest = std::max(closest, run.score / static_cast<double>(limits.score));
        closest_water = std::max(closest_water, run.water / static_cast<double>(limits.water));
    }
    EXPECT_GT(closest, 0.94);
    EXPECT_GT(closest_water, 0.3);

    // A runner that cannot crash and is always pressured, without power-ups: the plain limit is its score.
    TovrinRunner runner(5, TovrinItems::looks());
    for (int tick = 0; tick < 60 * 60; ++tick) {
        runner.protection = 1;
        runner.pressure_time = 1;
        runner.tick(TICK_SECONDS);
    }
    ASSERT_FALSE(runner.power_active(TovrinEncounter::Kind::JETPACK));
    const server::RunLimits plain = run_limits(ms(60), false);
    EXPECT_LE(static_cast<std::int64_t>(runner.score), plain.score);
    EXPECT_GT(runner.score, 0.995 * plain.score);
    EXPECT_LE(runner.water, plain.water);
}

TEST(RunLimits, RunsAtTheEdgeAreTakenAndOnePointBeyondIsNot) {
    struct Case { double seconds; bool power_ups; };
    for (const Case& c : {Case{1, false}, {30, false}, {60, true}, {600, true}, {600, false}, {3600, false}}) {
        SCOPED_TRACE(c.seconds);
        const server::RunLimits limits = run_limits(ms(c.seconds), c.power_ups);
        EXPECT_GT(limits.score, 0);
        EXPECT_LT(run_limits(ms(c.seconds) - 200, c.power_ups).score, limits.score);
    }
    // The runs once taken: 500 points in 1 ms, and the top score after 12 minutes.
    EXPECT_EQ(run_limits(1, true).score, 0);
    EXPECT_LT(run_limits(716667, true).score, 30000);
}

}  // namespace
}  // namespace solvane
