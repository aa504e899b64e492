/*
 * Checks what happens when the runner meets an encounter: penalties, haze, protection, crashes,
 * praise and score. Some tests call touch to resolve a single contact without moving; others place
 * encounters on an empty road and tick until the runner reaches them. Results are read from the
 * runner's fields and from its event list, which holds just the latest tick's events, so longer
 * runs must collect them after each tick. A non-zero crash field is the id of the encounter that
 * ended the run.
 */
#include <gtest/gtest.h>

#include "domain/runner.h"
#include "runner_fixture.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;
using Hwindi = TovrinEncounter::Hwindi;

// Runs ticks until the encounter with this id is done (or a second has passed).
void run_into(TovrinRunner& r, int id, std::vector<TovrinEvent>* seen = nullptr) {
    // At sixty ticks a second the bound of 120 is two seconds, which keeps the loop finite if the
    // encounter is never marked done. A crash also ends it, since the runner then no longer moves.
    for (int i = 0; i < 120; ++i) {
        r.tick(TICK);
        if (seen) seen->insert(seen->end(), r.events.begin(), r.events.end());
        for (const TovrinEncounter& e : r.track) {
            if (e.id == id && e.done) return;
        }
        if (r.crash != 0) return;
    }
}

// The penalty is a share of the score, raised by 0.05 for each earlier hit in the streak, limited
// to 0.45 and rounded up to whole points. Cannabis starts at 0.30, so one earlier hit on 800
// points costs 800 × 0.35 = 280. A vape on 101.9 costs 15.285, which becomes 16.
TEST(RunnerContacts, RiskyItemPenalties) {
    struct Case { const char* name; double score; Kind kind; int earlier_hits; int penalty; bool pressure; };
    const Case cases[] = {
        {"nothing to lose at 0", 0.0, Kind::ALCOHOL, 0, 0, false},
        {"first alcohol", 1000.0, Kind::ALCOHOL, 0, 250, false},
        {"cannabis repeat", 800.0, Kind::CANNABIS, 1, 280, true},
        {"first cannabis", 800.0, Kind::CANNABIS, 0, 240, false},
        // 0.15 + 3 × 0.05 is 0.30000000000000004 in doubles, so 1000 × rate rounds up to 301 everywhere.
        {"vape fourth in a row", 1000.0, Kind::VAPE, 3, 301, true},
        {"drug capped at 45 %", 1000.0, Kind::DRUG, 5, 450, true},
        {"fractions round up", 101.9, Kind::VAPE, 0, 16, false},
        {"beer can", 999.0, Kind::BEER_CAN, 0, 250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TovrinRunner r = bare_runner();
        // Setting the streak directly imitates earlier hits without their haze, so the haze
        // expected below is the plain 5.8 s even for a repeat.
        r.substance_streak = c.earlier_hits;
        r.score = c.score;
        r.clean_distance = 130.0;
        r.focus = 5;
        TovrinEncounter item(7, c.kind, 0, 10.0, false, 3);
        touch(r, item);
        ASSERT_EQ(r.events.size(), 1u);
        const TovrinEvent& e = r.events[0];
        EXPECT_EQ(event_type_name(e.type), "focus_lost");
        EXPECT_EQ(e.penalty, c.penalty);
        EXPECT_EQ(e.variant, 3);
        EXPECT_TRUE(item.done);
        EXPECT_EQ(r.penalty_points, c.penalty);
        EXPECT_EQ(r.penalty_hits, 1);
        EXPECT_EQ(r.focus, 0);
        EXPECT_EQ(r.clean_distance, 0.0);
        // The score stops at zero because rounding up can exceed what is left: a quarter of 0.5
        // points still costs 1.
        EXPECT_DOUBLE_EQ(r.score, std::max(0.0, c.score - c.penalty));
        EXPECT_EQ(r.pressure_time > 0, c.pressure);
        EXPECT_EQ(r.repeat_time, 12.0);
        EXPECT_DOUBLE_EQ(r.haze_time, 5.8);
        EXPECT_EQ(r.crash, 0);
    }
}

// The window is 12 × 60 = 720 ticks. After 719 the streak still stands, and the next tick clears
// it, so the second alcohol costs the plain 25 % and brings no pressure.
TEST(RunnerContacts, RepeatWindowCloses) {
    TovrinRunner r = bare_runner();
    TovrinEncounter first(7, Kind::ALCOHOL, 0, 10.0);
    touch(r, first);
    for (int i = 0; i < 12 * 60 - 1; ++i) r.tick(TICK);
    EXPECT_EQ(r.substance_streak, 1);  // still inside the 12 s
    r.tick(TICK);
    EXPECT_EQ(r.substance_streak, 0);
    r.score = 1000.0;
    TovrinEncounter later(8, Kind::ALCOHOL, 0, 10.0);
    touch(r, later);
    EXPECT_EQ(r.events.back().penalty, 250);  // a first item again
    EXPECT_EQ(r.pressure_time, 0.0);
}

// The expected values fit a new 5.8 s plus 0.32 of the haze still left: 5.8 + 0.32 × 3.8 = 7.016.
// The next hit would give about 8.045 and is cut to 8.
TEST(RunnerContacts, HazeGrowsButNeverPastEightSeconds) {
    TovrinRunner r = bare_runner();
    r.haze_time = 3.8;  // two seconds into a haze of 5.8 s
    TovrinEncounter item(7, Kind::VAPE, 0, 10.0);
    touch(r, item);
    EXPECT_NEAR(r.haze_time, 7.016, 1e-12);
    TovrinEncounter again(8, Kind::VAPE, 0, 10.0);
    touch(r, again);
    EXPECT_EQ(r.haze_time, 8.0);
    EXPECT_EQ(r.substance_streak, 2);
    EXPECT_EQ(r.pressure_time, 3.5);
}

// Thirty ticks are half a second, so the protection outlasts all three contacts. Hazards are used
// up with a "protected" event instead of a crash or penalty, and its substance flag tells the drug
// from the crate. Water is collected as usual.
TEST(RunnerContacts, ProtectionConsumesHazardsButCollectsPickups) {
    TovrinRunner r = bare_runner();
    r.protection = 1.0;
    r.score = 500.0;
    place(r, {7, Kind::CRATE, 0, r.distance + 1.0});
    place(r, {8, Kind::DRUG, 0, r.distance + 1.5, false, 12});
    place(r, {9, Kind::WATER, 0, r.distance + 2.0});
    std::vector<TovrinEvent> events;
    for (int i = 0; i < 30; ++i) {
        r.tick(TICK);
        events.insert(events.end(), r.events.begin(), r.events.end());
    }
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(event_type_name(events[0].type), "protected");
    EXPECT_FALSE(events[0].substance);
    EXPECT_EQ(event_type_name(events[1].type), "protected");
    EXPECT_TRUE(events[1].substance);
    EXPECT_EQ(events[1].variant, 12);
    EXPECT_EQ(event_type_name(events[2].type), "water");
    EXPECT_EQ(r.crash, 0);
    EXPECT_EQ(r.penalty_hits, 0);
    EXPECT_EQ(r.water, 1);
}

// At 0.3 m the bottle is within reach of both the magnet and the body; the second tick shows that
// it is not collected again.
TEST(RunnerContacts, PulledBottleTouchingTheBodyCountsOnce) {
    TovrinRunner r = bare_runner();
    give_power(r, Kind::MAGNET);
    place(r, {9, Kind::WATER, 0, r.distance + 0.3});
    r.tick(TICK);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.water, 1);
    r.tick(TICK);
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(r.water, 1);
}

// Contacts are resolved in track order, nearest first. The crate's crash must end the pass, or the
// can 0.1 m behind it would add a penalty to a finished run.
TEST(RunnerContacts, ACrashStopsThePass) {
    TovrinRunner r = bare_runner();
    place(r, {7, Kind::CRATE, 0, r.distance + 0.5});
    place(r, {8, Kind::BEER_CAN, 0, r.distance + 0.6, false, 1});
    r.tick(TICK);
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(event_type_name(r.events[0].type), "crash");
    EXPECT_EQ(r.crash, 7);
    // The track is sorted by position, so its last entry is the can.
    EXPECT_FALSE(r.track.back().done);  // the can behind it was never examined
    const double distance = r.distance;
    r.tick(TICK);
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(r.distance, distance);  // a crashed runner stays put
}

// The runner stays in lane 0, which the arm enters from the kombi in lane 1. A roll passes under a
// bar and under an arm; the crate, puddle and kombi are met standing.
TEST(RunnerContacts, ObstaclesThatEndTheRun) {
    TovrinEncounter kombi(30, Kind::KOMBI, 1, 0.0);
    kombi.hwindi = Hwindi::REACH;
    struct Case { TovrinEncounter hazard; bool rolling; bool crashes; };
    for (const Case& c : {Case{{7, Kind::CRATE, 0, 0}, false, true}, {{7, Kind::BAR, 0, 0}, false, true},
                          {{7, Kind::BAR, 0, 0}, true, false}, {{7, Kind::PUDDLE, 0, 0}, false, true},
                          {{7, Kind::KOMBI, 0, 0}, false, true}, {kombi.make_reach(45), false, true},
                          {kombi.make_reach(45), true, false}}) {
        SCOPED_TRACE(testing::Message() << kind_name(c.hazard.kind) << (c.rolling ? " rolling" : ""));
        TovrinRunner r = bare_runner();
        r.distance = 200.0;
        TovrinEncounter hazard = c.hazard;
        // The table's positions are all 0; each hazard is moved 3 m ahead of the runner here,
        // before place sorts it into the track.
        hazard.at = r.distance + 3.0;
        place(r, hazard);
        if (c.rolling) r.command(Command::SLIDE);
        run_into(r, hazard.id);
        EXPECT_EQ(r.crash != 0, c.crashes);
    }
}

// Praise needs a beer or packet offer, a runner on the ground and a suitable row: 3 and 6 earn it,
// 4 does not. The row is part of the id, as in 3 × 24 + 1 = 73, and 73 / 24 gives 3 again.
TEST(RunnerContacts, ClearEventsAndHwindiPraise) {
    struct Case { int row; Hwindi offer; bool flying; bool praised; };
    for (const Case& c : {Case{3, Hwindi::BEER, false, true}, {4, Hwindi::BEER, false, false},
                          {6, Hwindi::PACKET, false, true}, {3, Hwindi::REACH, false, false},
                          {3, Hwindi::BEER, true, false}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " " << hwindi_name(c.offer));
        TovrinRunner r = bare_runner();
        r.distance = 300.0;
        r.lane = -1;
        // Lane is the target and x the actual position. Both are set, so the runner starts in the
        // left lane, clear of the arm in the middle.
        r.x = -2.1;
        if (c.flying) give_power(r, TovrinEncounter::Kind::JETPACK);
        TovrinEncounter kombi(c.row * 24 + 1, Kind::KOMBI, 1, r.distance + 2.0);
        kombi.hwindi = c.offer;
        place(r, kombi);
        place(r, kombi.make_reach(c.row * 24 + 21));
        std::vector<TovrinEvent> events;
        for (int i = 0; i < 40; ++i) {
            r.tick(TICK);
            events.insert(events.end(), r.events.begin(), r.events.end());
        }
        int praise = 0, clear = 0;
        for (const TovrinEvent& e : events) {
            praise += e.type == EventType::HWINDI_CLEAR;
            clear += e.type == EventType::CLEAR;
        }
        EXPECT_EQ(praise, c.praised ? 1 : 0);
        EXPECT_EQ(clear, 1);  // the kombi; an arm never gives "clear"
        EXPECT_EQ(r.crash, 0);
    }
}

// Each 25 clean metres give one focus step, up to five at 125 m. During haze the clean distance
// stands still and the multiplier falls back to 1, though the focus itself has been earned.
TEST(RunnerContacts, FocusAndScore) {
    TovrinRunner r = bare_runner();
    int last_focus = 0;
    while (r.distance < 140.0) {
        r.tick(TICK);
        EXPECT_EQ(r.focus, std::min(5, static_cast<int>(r.clean_distance / 25.0)));
        EXPECT_GE(r.focus, last_focus);
        last_focus = r.focus;
    }
    EXPECT_EQ(r.focus, 5);
    EXPECT_DOUBLE_EQ(r.focus_multiplier(), 1.25);
    r.haze_time = 2.0;
    EXPECT_DOUBLE_EQ(r.focus_multiplier(), 1.0);  // haze hides focus
    const double clean = r.clean_distance;
    r.tick(TICK);
    EXPECT_EQ(r.clean_distance, clean);
    r.haze_time = 1.175;
    EXPECT_DOUBLE_EQ(r.haze_amount(), 0.5);

    r.haze_time = 0.0;
    // One tick earns more than the missing 0.1 point, so landing on exactly 108000 shows the upper
    // limit.
    r.score = 107999.9;
    r.tick(TICK);
    EXPECT_EQ(r.score, 108000.0);
}

// With haze holding the focus multiplier at 1, the flight's factor of 3 is all that remains.
TEST(RunnerContacts, FlownMetresScoreThreeTimes) {
    TovrinRunner r = bare_runner();
    r.haze_time = 1.0;  // multiplier 1 to keep the arithmetic plain
    give_power(r, Kind::JETPACK);
    r.tick(TICK);
    EXPECT_NEAR(r.score, 3 * r.speed * TICK, 1e-9);
    EXPECT_DOUBLE_EQ(r.multiplier(), 3.0);
}

}  // namespace
}  // namespace solvane
