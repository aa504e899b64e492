#include <gtest/gtest.h>

#include "content/road_items.h"
#include "domain/runner.h"
#include "runner_fixture.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;

// The whole state, the course's rows aside (they are loaded from the seed alone).
void expect_same(const TovrinRunner& a, const TovrinRunner& b) { EXPECT_TRUE(a.state() == b.state()); }

// A scripted player: the same commands at the same ticks, whatever happened before.
void play(TovrinRunner& r, int from_tick, int ticks) {
    for (int t = from_tick; t < from_tick + ticks && r.crash == 0; ++t) {
        if (t % 97 == 0) r.command(t % 2 ? Command::LEFT : Command::RIGHT);
        if (t % 61 == 0) r.command(Command::JUMP);
        if (t % 151 == 0) r.command(Command::SLIDE);
        r.tick(TICK);
    }
}

TEST(Checkpoint, RestoredTwiceGivesTheSameFuture) {
    TovrinRunner r(21, TovrinItems::looks());
    play(r, 0, 300);
    const TovrinCheckpoint taken = r.checkpoint();
    play(r, 300, 400);

    r.restore(taken);
    TovrinRunner first = r;
    play(first, 300, 900);

    r.restore(taken);  // the checkpoint is not used up by a restore
    play(r, 300, 900);
    expect_same(first, r);

    TovrinRunner other(21, TovrinItems::looks());  // a fresh runner of the same seed restored to it runs the same road
    other.restore(taken);
    play(other, 300, 900);
    expect_same(first, other);
}

TEST(Checkpoint, OrdinaryRestoreUndoesEverything) {
    TovrinRunner r = bare_runner();
    r.score = 900.0;
    r.water = 12;
    r.food_count = 2;
    place(r, {7, Kind::WATER, 0, r.distance + 1.0});
    const TovrinCheckpoint taken = r.checkpoint();
    r.tick(TICK);
    r.tick(TICK);
    ASSERT_EQ(r.water, 13);
    TovrinEncounter vape(8, Kind::VAPE, 0, 10.0);
    touch(r, vape);
    TovrinEncounter crate(9, Kind::CRATE, 0, 10.0);
    touch(r, crate);
    ASSERT_EQ(r.crash, 9);

    r.restore(taken);
    EXPECT_TRUE(r.checkpoint() == taken);
    EXPECT_EQ(r.score, 900.0);
    EXPECT_EQ(r.water, 12);
    EXPECT_EQ(r.food_count, 2);
    EXPECT_EQ(r.penalty_points, 0);
    EXPECT_EQ(r.penalty_hits, 0);
    EXPECT_EQ(r.haze_time, 0.0);
    EXPECT_EQ(r.protection, 1.5);
    EXPECT_EQ(r.crash, 0);
    EXPECT_TRUE(r.events.empty());
    ASSERT_EQ(r.track.size(), 1u);
    EXPECT_FALSE(r.track[0].done);  // the bottle lies on the road again
    EXPECT_FALSE(taken.track[0].done);
}

TEST(Checkpoint, PreservedPenaltiesStayPaid) {
    struct Case { double checkpoint_score; double expected_score; };
    for (const Case& c : {Case{1000.0, 700.0}, {200.0, 0.0}}) {
        SCOPED_TRACE(c.checkpoint_score);
        TovrinRunner r = bare_runner();
        r.score = c.checkpoint_score;
        const TovrinCheckpoint taken = r.checkpoint();
        r.score = 1200.0;
        TovrinEncounter drug(8, Kind::DRUG, 0, 10.0);
        touch(r, drug);  // 35 % of 1200: 420 points
        ASSERT_EQ(r.penalty_points, 420);
        r.penalty_points = 300;  // pretend it cost 300, to read the arithmetic plainly
        r.tick(TICK);
        const double haze = r.haze_time;

        r.restore(taken, true);
        EXPECT_EQ(r.score, c.expected_score);
        EXPECT_EQ(r.penalty_points, 300);
        EXPECT_EQ(r.penalty_hits, 1);
        EXPECT_EQ(r.haze_time, haze);  // the haze goes on
        EXPECT_EQ(r.substance_streak, 1);
        EXPECT_EQ(r.focus, 0);
        EXPECT_EQ(r.protection, 1.5);
    }
}

TEST(Checkpoint, PreservingWithoutNewHitsIsAnOrdinaryRestore) {
    TovrinRunner r = bare_runner();
    r.score = 500.0;
    r.focus = 3;
    const TovrinCheckpoint taken = r.checkpoint();
    r.score = 800.0;
    r.restore(taken, true);
    EXPECT_EQ(r.score, 500.0);
    EXPECT_EQ(r.focus, 3);
}

TEST(Checkpoint, PowerUseOutlivesARewind) {
    TovrinRunner r = bare_runner();
    const TovrinCheckpoint before = r.checkpoint();
    place(r, {20, Kind::MAGNET, 0, r.distance + 0.5});
    r.tick(TICK);
    ASSERT_TRUE(r.power_active(Kind::MAGNET));
    r.restore(before);
    EXPECT_FALSE(r.power_active(Kind::MAGNET));
    EXPECT_EQ(r.ranked_rules(), TovrinRunner::POWER_RULES);
}

TEST(Checkpoint, RestoreDropsAPendingJet) {
    TovrinRunner r = bare_runner();
    const TovrinCheckpoint before = r.checkpoint();
    r.jet_pickup = TovrinEncounter(44, Kind::JETPACK, 0, 5.0);
    r.restore(before);
    r.tick(TICK);
    EXPECT_TRUE(r.track.empty());  // no sky water appears for a jet that was undone
}

}  // namespace
}  // namespace solvane
