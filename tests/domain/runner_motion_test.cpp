/*
 * Checks how commands and ticks move the runner: lane changes, jumps, rolls, jet flight, magnet
 * pull and the loading of rows. A command is accepted or refused at once, and ticks then carry it
 * out at a fixed step. Powers are mostly given directly through the fixture, while the flight test
 * goes through a real pickup because that also places the sky bottles. A power ends by distance
 * travelled, not by time.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/road_items.h"
#include "domain/runner.h"
#include "runner_fixture.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;

// A refused command returns false and is not stored for later. Jumping and rolling block each
// other and flight blocks both, while a lane change depends only on whether a lane is left on that
// side.
TEST(RunnerMotion, CommandsThatCannotTakeEffect) {
    // The lambdas capture nothing, so they convert to plain function pointers.
    struct Case { const char* name; void (*prepare)(TovrinRunner&); Command command; bool accepted; };
    const Case cases[] = {
        {"left from the left lane", [](TovrinRunner& r) { r.lane = -1; }, Command::LEFT, false},
        {"right from the right lane", [](TovrinRunner& r) { r.lane = 1; }, Command::RIGHT, false},
        {"left from the middle", [](TovrinRunner&) {}, Command::LEFT, true},
        {"jump while rolling", [](TovrinRunner& r) { r.slide_time = 0.4; }, Command::JUMP, false},
        {"slide while jumping", [](TovrinRunner& r) { r.jump_time = 0.2; }, Command::SLIDE, false},
        {"jump while jumping", [](TovrinRunner& r) { r.jump_time = 0.2; }, Command::JUMP, false},
        {"jump while flying", [](TovrinRunner& r) { give_power(r, Kind::JETPACK); }, Command::JUMP, false},
        {"slide while flying", [](TovrinRunner& r) { give_power(r, Kind::JETPACK); }, Command::SLIDE, false},
        {"lane change while flying", [](TovrinRunner& r) { give_power(r, Kind::JETPACK); }, Command::RIGHT, true},
        {"lane change while jumping", [](TovrinRunner& r) { r.jump_time = 0.2; }, Command::LEFT, true},
        {"lane change while rolling", [](TovrinRunner& r) { r.slide_time = 0.2; }, Command::RIGHT, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TovrinRunner r = bare_runner();
        c.prepare(r);
        const int lane_before = r.lane;
        EXPECT_EQ(r.command(c.command), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(r.lane, lane_before);
        }
    }
}

// Height is advanced before gravity reduces the speed, which adds one tick to the ideal flight: 2
// × 7.7 / 19 s is 48.6 ticks, so the landing comes on tick 50. A spring jump starts at 9.471 m/s,
// giving 59.8 ticks and a landing on tick 61.
TEST(RunnerMotion, JumpsAtSixtyTicks) {
    struct Case { Kind power; int ticks; double peak; };
    for (const Case& c : {Case{Kind::WATER, 50, 1.625}, {Kind::BOUNCE, 61, 2.44}}) {
        SCOPED_TRACE(kind_name(c.power));
        TovrinRunner r = bare_runner();
        // WATER means no power here; the limit of 200 ticks below keeps a jump that never lands
        // from hanging the test.
        if (c.power != Kind::WATER) give_power(r, c.power);
        ASSERT_TRUE(r.command(Command::JUMP));
        int airborne = 0;
        double peak = 0.0;
        while (r.jump_time > 0 && airborne < 200) {
            r.tick(TICK);
            ++airborne;
            peak = std::max(peak, r.y);
        }
        EXPECT_EQ(airborne, c.ticks);
        EXPECT_NEAR(peak, c.peak, 0.02);
        EXPECT_EQ(r.y, 0.0);
        EXPECT_NEAR(r.landing_time, 0.18, 1e-12);
    }
}

// Six ticks move the runner 13.8 × 6 / 60 = 1.38 m. Sixteen would give 3.68 m, so x must stop at
// the lane centre instead of running past it.
TEST(RunnerMotion, LaneChangeWhileAirborne) {
    TovrinRunner r = bare_runner();
    ASSERT_TRUE(r.command(Command::JUMP));
    ASSERT_TRUE(r.command(Command::LEFT));
    for (int i = 0; i < 6; ++i) r.tick(TICK);
    EXPECT_GT(r.y, 0.0);
    EXPECT_NEAR(r.x, -13.8 * 6 * TICK, 1e-9);  // sideways at 13.8 m/s
    for (int i = 0; i < 10; ++i) r.tick(TICK);
    EXPECT_DOUBLE_EQ(r.x, -2.1);  // a full change takes about 0.152 s
}

// Only one power is held at a time, so the magnet replaces the spring. The factor 1.23 is applied
// when the jump command is taken, not while airborne; each tick afterwards removes only gravity.
TEST(RunnerMotion, MagnetDuringASpringJumpEndsTheSpringForLaterJumps) {
    TovrinRunner r = bare_runner();
    give_power(r, Kind::BOUNCE);
    ASSERT_TRUE(r.command(Command::JUMP));
    EXPECT_NEAR(r.vertical_speed, 7.7 * 1.23, 1e-12);
    r.tick(TICK);
    give_power(r, Kind::MAGNET);
    const double vertical = r.vertical_speed;
    r.tick(TICK);
    EXPECT_NEAR(r.vertical_speed, vertical - 19.0 * TICK, 1e-12);  // the jump under way keeps its take-off
    while (r.jump_time > 0) r.tick(TICK);
    ASSERT_TRUE(r.command(Command::JUMP));
    EXPECT_DOUBLE_EQ(r.vertical_speed, 7.7);
}

// Follows one flight from the pickup to the landing. The pickup is 0.1 m ahead, so the first tick
// collects it.
TEST(RunnerMotion, SkyJetFlight) {
    TovrinRunner r = bare_runner();
    r.distance = 1000.0;
    r.slide_time = 0.5;
    place(r, {20 * 24 + 20, Kind::JETPACK, 0, 1000.1});
    r.tick(TICK);
    ASSERT_TRUE(r.power_active(Kind::JETPACK));
    EXPECT_EQ(r.slide_time, 0.0);  // the pickup ends a roll at once
    EXPECT_TRUE(r.used_power);
    EXPECT_EQ(r.ranked_rules(), TovrinRunner::POWER_RULES);

    // Sixteen sky bottles in four groups, placed in the pickup's own tick.
    std::vector<TovrinEncounter> sky;
    for (const TovrinEncounter& e : r.track) {
        if (e.kind == Kind::WATER && e.variant == 1) sky.push_back(e);
    }
    ASSERT_EQ(sky.size(), 16u);
    // The flight is 115 m long, so its start is recovered from its end.
    const double start = r.power_end - 115.0;
    std::set<int> ids;
    for (int slot = 0; slot < 16; ++slot) {
        const TovrinEncounter& e = sky[static_cast<std::size_t>(slot)];
        // Sky bottles have negative ids, which keeps them apart from ids of rows. Pickup 500 gives
        // -8001 to -8016; the factor 16 makes the next pickup begin at -8017, without overlap.
        EXPECT_EQ(e.id, -((20 * 24 + 20) * 16 + slot + 1));
        // The bottles run from 15 m to 90 m after the start, within the level part of the flight.
        EXPECT_DOUBLE_EQ(e.at, start + 15 + 5 * slot);
        ids.insert(e.id);
        if (slot % 4 != 0) {
            EXPECT_EQ(e.lane, sky[static_cast<std::size_t>(slot - 1)].lane);
        }
    }
    EXPECT_EQ(ids.size(), 16u);
    EXPECT_EQ(sky[0].lane, 0);
    EXPECT_NE(sky[4].lane, 0);  // the fifth bottle is the first in the new lane
    EXPECT_EQ(sky[8].lane, 0);

    // Full boost while more than 20 m remain, then landing with protection.
    r.tick(TICK);
    // The speed is taken from the distance before the tick moved the runner, so the step is
    // subtracted again.
    EXPECT_NEAR(r.speed, TovrinCourse::speed_at(r.distance - r.speed * TICK) * 1.25, 1e-9);
    int ticks = 0;
    while (r.power_active(Kind::JETPACK) && ticks++ < 2000) {
        const bool before = r.power_remaining() > 0;
        r.tick(TICK);
        // Catches the one tick in which the flight runs out; the landing effects and the
        // protection must be there in that same tick.
        if (before && r.power_remaining() == 0.0) {
            EXPECT_EQ(r.y, 0.0);
            EXPECT_NEAR(r.landing_time, 0.18, 1e-12);
            EXPECT_GE(r.protection, 0.36);
        }
    }
    EXPECT_GT(r.water, 0);
    EXPECT_EQ(r.crash, 0);
}

// The height depends on the road position and the end of the power alone: 11 m of climb, level
// flight at 24 m, then 22 m of descent. At 105.5 the climb is half done, so the height is 12.
TEST(RunnerMotion, JetHeightProfile) {
    TovrinRunner r = bare_runner();
    r.power_kind = Kind::JETPACK;
    r.power_end = 215.0;  // picked up at 100
    struct Case { double at; double height; };
    for (const Case& c : {Case{100.0, 0.0}, {105.5, 12.0}, {111.0, 24.0}, {150.0, 24.0}, {193.0, 24.0},
                          {204.0, 12.0}, {215.0, 0.0}}) {
        SCOPED_TRACE(c.at);
        EXPECT_NEAR(r.jet_height_at(c.at), c.height, 1e-9);
    }
}

// Only bottles close ahead are drawn in. Fully pulled, a bottle takes the runner's x and hangs
// 0.52 m above the runner's y, hence 1.52. A sky bottle keeps its 24 m even at 3 m distance with
// the magnet on.
TEST(RunnerMotion, MagnetPullsWaterTowardTheRunner) {
    TovrinRunner r = bare_runner();
    r.distance = 100.0;
    give_power(r, Kind::MAGNET);
    r.x = 2.1;
    r.y = 1.0;
    const TovrinEncounter far(9, Kind::WATER, -1, 120.0);
    const TovrinEncounter near(9, Kind::WATER, -1, 103.0);
    EXPECT_DOUBLE_EQ(r.water_position(far).x, -2.1);  // beyond 13 m: not pulled
    EXPECT_DOUBLE_EQ(r.water_position(far).y, 0.0);
    EXPECT_DOUBLE_EQ(r.water_position(near).x, 2.1);  // within 4 m: fully pulled
    EXPECT_DOUBLE_EQ(r.water_position(near).y, 1.52);
    const TovrinEncounter sky(-9, Kind::WATER, 0, 103.0, false, 1);
    EXPECT_DOUBLE_EQ(r.water_position(sky).y, 24.0);
}

// Runs up to a minute without commands and stops at a crash. After each tick the next row to load
// must lie beyond the look-ahead distance, the track must be sorted, and nothing may remain more
// than 55 m behind.
TEST(RunnerMotion, RowsLoadAheadOnceEach) {
    TovrinRunner r(11, TovrinItems::looks());
    std::set<int> seen;
    for (int i = 0; i < 60 * 60; ++i) {
        const int rows_before = r.next_row;
        r.tick(TICK);
        if (r.crash != 0) break;
        ASSERT_GE(r.next_row, rows_before);
        ASSERT_GT(r.course.lead_distance(r.next_row), r.distance + TovrinCourse::AHEAD);
        for (const TovrinEncounter& e : r.track) {
            // Only ids from rows added in this tick are recorded; older entries stay in the track
            // and would otherwise look like duplicates. Sky bottles are skipped by their negative
            // ids.
            if (e.id > 0 && r.next_row != rows_before && e.id / 24 >= rows_before) {
                ASSERT_TRUE(seen.insert(e.id).second) << "row loaded twice: " << e.id;
            }
        }
        for (std::size_t k = 1; k < r.track.size(); ++k) ASSERT_LE(r.track[k - 1].at, r.track[k].at);
        ASSERT_TRUE(r.track.empty() || r.distance - r.track.front().at <= 55.0);
    }
}

}  // namespace
}  // namespace solvane
