/*
 * Checks what a road encounter reports about itself from plain numbers, with no runner or course
 * involved. An encounter is built from id, kind, lane, road position, done flag and variant, then
 * asked for its phase at a given travel and speed, its warning or its box. A kombi also produces a
 * second encounter, the reaching arm, through make_reach, so the kombi's hwindi has to be set
 * before that call. The last test covers the box overlap rule by itself.
 */
#include <gtest/gtest.h>

#include "domain/encounter.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;
using Phase = TovrinEncounter::Phase;
using Hwindi = TovrinEncounter::Hwindi;
using HwindiState = TovrinEncounter::HwindiState;

TEST(Encounter, PhaseOfOrdinaryItems) {
    struct Case { Kind kind; double at; double travel; double speed; bool done; Phase phase; };
    const Case cases[] = {
        {Kind::CRATE, 100, 0, 12, false, Phase::FAR},
        {Kind::CRATE, 100, 100 - 1.15 * 12 - 0.01, 12, false, Phase::FAR},
        {Kind::CRATE, 100, 100 - 1.0 * 12, 12, false, Phase::CUE},
        {Kind::CRATE, 100, 100 - 0.08 * 12, 12, false, Phase::ACTIVE},
        {Kind::CRATE, 100, 101.3, 12, false, Phase::ACTIVE},  // exactly at + 1.3 still touches
        {Kind::CRATE, 100, 101.31, 12, false, Phase::PASSED},
        {Kind::CRATE, 100, 0, 12, true, Phase::PASSED},  // done wins even far ahead
        {Kind::KOMBI, 100, 100 - 1.98, 12, false, Phase::ACTIVE},  // 1.99 m lead at 12 m/s
        {Kind::KOMBI, 100, 100 - 2.2, 12, false, Phase::CUE},
        {Kind::KOMBI, 100, 102.05, 12, false, Phase::ACTIVE},
        {Kind::KOMBI, 100, 102.06, 12, false, Phase::PASSED},
        {Kind::KOMBI, 100, 100 - 0.089 * 23, 23, false, Phase::ACTIVE},  // above 22.1 m/s the 0.09 s lead governs
        {Kind::KOMBI, 100, 100 - 2.2, 23, false, Phase::CUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << kind_name(c.kind) << " travel " << c.travel);
        TovrinEncounter e(5, c.kind, 0, c.at, c.done);
        EXPECT_EQ(e.phase(c.travel, c.speed), c.phase);
    }
}

// The state comes from the seconds left until the arm, whose reference point lies 0.6 m beyond the
// kombi's position. Negative seconds mean the runner is already past it, so REACHING spans both
// sides of zero and RECOVERING follows before PASSED.
TEST(Encounter, HwindiStateBoundaries) {
    // With at = -0.6 and speed 1 the seconds are exactly -travel.
    struct Case { double seconds; HwindiState state; };
    // Only the first entry names Case; that fixes the element type of the list, and the later
    // braces convert to it.
    for (const Case& c : {Case{2.0, HwindiState::APPROACHING}, {1.45, HwindiState::WARNING},
                          {0.5, HwindiState::WARNING}, {0.16, HwindiState::REACHING},
                          {-0.09, HwindiState::REACHING}, {-0.2, HwindiState::RECOVERING},
                          {-0.46, HwindiState::PASSED}, {-3, HwindiState::PASSED}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TovrinEncounter::hwindi_state(-0.6, -c.seconds, 1.0), c.state);
    }
    // The distance left is 10.0 + 0.6 - 0.6 = 10 m, and 10 / 0.1 gives 100 s. The lower bound on
    // speed keeps a standing runner from causing a division by zero.
    EXPECT_DOUBLE_EQ(TovrinEncounter::hwindi_seconds(10.0, 0.6, 0.0), 100.0);  // speed 0 divides by 0.1
}

// The conductor's offer decides the arm's kind, and with it whether a contact is a penalty or an
// obstacle. The arm takes over the kombi's position and hwindi but gets a new id and variant 0,
// and it occupies the lane beside the kombi, here 0 from -1. Even NONE yields a valid arm, so
// is_hwindi_reach cannot rest on the offer alone.
TEST(Encounter, ArmFollowsItsConductor) {
    struct Case { Hwindi hwindi; Kind arm_kind; const char* warning; };
    for (const Case& c : {Case{Hwindi::BEER, Kind::ALCOHOL, "One sip? · Move away"},
                          {Hwindi::PACKET, Kind::DRUG, "Unsafe offer · Move away"},
                          {Hwindi::REACH, Kind::CRATE, "Watch the reaching arm · Change lanes"},
                          {Hwindi::NONE, Kind::CRATE, "Watch the reaching arm · Change lanes"}}) {
        TovrinEncounter kombi(24, Kind::KOMBI, -1, 300.0, false, 2);
        kombi.hwindi = c.hwindi;
        const TovrinEncounter arm = kombi.make_reach(45);
        EXPECT_EQ(arm.id, 45);
        EXPECT_EQ(arm.kind, c.arm_kind);
        EXPECT_EQ(arm.lane, 0);
        EXPECT_EQ(arm.at, 300.0);
        EXPECT_EQ(arm.variant, 0);
        EXPECT_EQ(arm.hwindi, c.hwindi);
        EXPECT_EQ(arm.reach_from_lane, -1);
        EXPECT_TRUE(arm.is_hwindi_reach());
        EXPECT_EQ(arm.warning(), c.warning);
    }
}

// An arm's phase is timed from 200.6, not from its position of 200. It is PASSED 0.3 s after that
// point, which is 3 m at 10 m/s.
TEST(Encounter, ArmPhaseAndBox) {
    TovrinEncounter kombi(24, Kind::KOMBI, 1, 200.0);
    kombi.hwindi = Hwindi::REACH;
    const TovrinEncounter arm = kombi.make_reach(45);
    EXPECT_EQ(arm.phase(200.6 - 3.0 * 10, 10), Phase::FAR);
    EXPECT_EQ(arm.phase(200.6 - 1.0 * 10, 10), Phase::CUE);
    EXPECT_EQ(arm.phase(200.6, 10), Phase::ACTIVE);
    EXPECT_EQ(arm.phase(200.6 + 0.3 * 10, 10), Phase::PASSED);
    // The arm enters lane 0 from the right, so its centre sits 0.11 m toward the kombi. Its lower
    // edge at 1.015 m leaves room for a rolling runner.
    const Box box = arm.hitbox(200.0);
    EXPECT_NEAR(box.lower.x + box.size.x / 2, 0.11, 1e-12);
    EXPECT_NEAR(box.lower.y, 1.015, 1e-12);
    EXPECT_NEAR(box.lower.y + box.size.y, 1.445, 1e-12);
    EXPECT_NEAR(box.lower.z + box.size.z / 2, -0.6, 1e-12);
}

// Choices and pickups exclude each other, and obstacles are neither. In this table an empty
// warning goes with a pickup, and only the three powers have a power name; other kinds return an
// empty one.
TEST(Encounter, WarningsAndNames) {
    struct Case { Kind kind; const char* warning; bool choice; bool pickup; const char* power; };
    const Case cases[] = {
        {Kind::WATER, "", false, true, ""},
        {Kind::CRATE, "Swipe up to jump", false, false, ""},
        {Kind::BAR, "Swipe down to slide", false, false, ""},
        {Kind::PUDDLE, "Swipe sideways to dodge", false, false, ""},
        {Kind::ALCOHOL, "Alcohol ahead · change lanes", true, false, ""},
        {Kind::VAPE, "Risky item · change lanes", true, false, ""},
        {Kind::DRUG, "Risky item · change lanes", true, false, ""},
        {Kind::CANNABIS, "Mbanje (cannabis) · change lanes", true, false, ""},
        {Kind::BEER_CAN, "Alcohol ahead · change lanes", true, false, ""},
        {Kind::FOOD, "", false, true, ""},
        {Kind::KOMBI, "Kombi ahead — change lanes", false, false, ""},
        {Kind::MAGNET, "", false, true, "Water Magnet"},
        {Kind::JETPACK, "", false, true, "Sky Jet"},
        {Kind::BOUNCE, "", false, true, "Spring Shoes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kind_name(c.kind));
        const TovrinEncounter e(1, c.kind, 0, 10.0);
        EXPECT_EQ(e.warning(), c.warning);
        EXPECT_EQ(e.is_choice(), c.choice);
        EXPECT_EQ(e.is_pickup(), c.pickup);
        EXPECT_EQ(TovrinEncounter::power_name(c.kind), c.power);
    }
}

// Lane 1 is centred at x = 2.1, and what lies ahead has negative z: position 50 seen from travel
// 40 gives -10. The bar starts at 0.82 m because a roll must fit beneath it.
TEST(Encounter, BoxesStandOnTheirLane) {
    struct Case { Kind kind; double bottom; double top; double depth; };
    for (const Case& c : {Case{Kind::CRATE, 0.0, 0.6, 0.74}, {Kind::BAR, 0.82, 1.48, 0.74},
                          {Kind::KOMBI, 0.0, 1.92, 3.5}, {Kind::PUDDLE, 0.0, 0.12, 1.3},
                          {Kind::VAPE, 0.0, 0.86, 0.74}, {Kind::WATER, 0.19, 1.11, 0.86}}) {
        SCOPED_TRACE(kind_name(c.kind));
        const Box box = TovrinEncounter(1, c.kind, 1, 50.0).hitbox(40.0);
        EXPECT_NEAR(box.lower.x + box.size.x / 2, 2.1, 1e-12);
        EXPECT_NEAR(box.lower.z + box.size.z / 2, -10.0, 1e-12);
        EXPECT_NEAR(box.lower.y, c.bottom, 1e-12);
        EXPECT_NEAR(box.lower.y + box.size.y, c.top, 1e-12);
        EXPECT_NEAR(box.size.z, c.depth, 1e-12);
    }
}

// Equality covers the arm as produced by make_reach; marking the copy done must leave the source
// untouched.
TEST(Encounter, CopyIsIndependent) {
    TovrinEncounter kombi(24, Kind::KOMBI, 1, 200.0, false, 3);
    kombi.hwindi = Hwindi::PACKET;
    TovrinEncounter arm = kombi.make_reach(45);
    TovrinEncounter copy = arm.copy();
    EXPECT_EQ(copy, arm);
    copy.done = true;
    EXPECT_FALSE(arm.done);
}

// A box is its lower corner and its size. Sharing the face x = 1 is no contact, while starting at
// 0.999 overlaps by a thousandth and counts.
TEST(Geometry, TouchingBoxesDoNotIntersect) {
    const Box a{{0, 0, 0}, {1, 1, 1}};
    EXPECT_FALSE(a.intersects(Box{{1, 0, 0}, {1, 1, 1}}));
    EXPECT_TRUE(a.intersects(Box{{0.999, 0.5, 0.5}, {1, 1, 1}}));
}

}  // namespace
}  // namespace solvane
