// The hero figure's motion, worked out from runner states without drawing anything.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/vec4.hpp>

#include "content/road_items.h"
#include "domain/runner.h"
#include "platform/gfx/node.h"
#include "presentation/world/hero_motion.h"

namespace solvane {
namespace {

// Kept to full double precision, because the blink test needs an exact point of a sine and the
// somersault test compares turns of pi and two pi within 1e-5.
constexpr double PI = 3.14159265358979323846;
using Mode = TovrinClipRequest::Mode;

// A runner at its starting state with the track emptied, so what the tests see follows from the
// fields they set themselves and not from anything on the road.
TovrinRunner runner() {
    TovrinRunner r(1, TovrinItems::looks());
    r.track.clear();
    return r;
}

// The end of a power is an absolute distance along the road, not a length, so it is counted from
// where the runner is now. Calling this again replaces both the kind and the end, which is how a
// test moves on to a later point of the same power or swaps it for another.
void give_power(TovrinRunner& r, TovrinEncounter::Kind kind, double metres_left) {
    r.power_kind = kind;
    r.power_end = r.distance + metres_left;
}

TEST(HeroMotion, LaneChangeLeansGraduallyAndStraightensOnArrival) {
    TovrinHeroMotion m;
    TovrinRunner r = runner();
    // The lean comes from the gap between x and the centre of the target lane. Lane 1 is centred
    // on 2.1, so the gap here is wide enough to push the target to its clamp.
    r.lane = 1;  // heading right from x = 0
    TovrinHeroFrame f = m.step(&r, 0.0, 1.0 / 60.0, true, false, false);
    EXPECT_NEAR(m.lean, 5.0 / 60.0, 1e-12);  // toward the clamped target 0.34, 5 a second at most
    // One lean drives two axes: the roll takes all of it and the yaw 0.54 of it, both negated.
    // After this first step the lean is about 0.083, so the roll is about -0.083 and the yaw about
    // -0.045.
    EXPECT_FLOAT_EQ(f.rotation.z, float(-m.lean));
    EXPECT_FLOAT_EQ(f.rotation.y, float(-0.54 * m.lean));
    // At 5/60 a frame, 0.34 is reached on the fifth step. The remaining steps show that the lean
    // stops exactly on the target instead of swinging past it.
    for (int i = 0; i < 30; ++i) m.step(&r, 0.0, 1.0 / 60.0, true, false, false);
    EXPECT_NEAR(m.lean, 0.34, 1e-12);
    // Putting the runner on the lane centre closes the gap, so the target drops to zero and the
    // lean must return at the same limited rate.
    r.x = 2.1;
    for (int i = 0; i < 30; ++i) m.step(&r, 0.0, 1.0 / 60.0, true, false, false);
    EXPECT_NEAR(m.lean, 0.0, 1e-12);
}

TEST(HeroMotion, CrashFallsBackwardOverHalfASecond) {
    struct Case {
        double clock, pitch, roll, lift;
    };
    // The fall starts 0.05 s after the crash and is complete at 0.53 s. The cases sit on and
    // beyond both ends, so they pin a wait before it and a pose that holds after it.
    for (const Case& c : {Case{0.04, 0, 0, 0}, {0.05, 0, 0, 0}, {0.53, 1.36, -0.19, 0.13}, {0.9, 1.36, -0.19, 0.13}}) {
        SCOPED_TRACE(c.clock);
        TovrinHeroMotion m;
        TovrinRunner r = runner();
        r.crash = 1;
        r.y = 0.0;
        // The case's whole clock is passed as one delta to a fresh motion, so the crash clock goes
        // from zero to that time in a single step.
        const TovrinHeroFrame f = m.step(&r, 0.0, c.clock, true, false, false);
        EXPECT_NEAR(f.rotation.x, c.pitch, 1e-6);
        EXPECT_NEAR(f.rotation.z, c.roll, 1e-6);
        EXPECT_NEAR(f.position.y, c.lift, 1e-6);
        // The fall is made by turning and lifting the whole figure. The character's own clip keeps
        // playing Idle throughout.
        EXPECT_EQ(f.clip.mode, Mode::ADVANCE);
        EXPECT_EQ(f.clip.name, "Idle");
    }
    // A second crash after a rewind falls from the start again.
    TovrinHeroMotion m;
    TovrinRunner r = runner();
    r.crash = 1;
    m.step(&r, 0.0, 0.4, true, false, false);
    // One step without a crash must put the clock back to zero. If the 0.4 s stayed, the next
    // crash would begin with the figure already most of the way down.
    r.crash = 0;
    m.step(&r, 0.0, 0.02, true, false, false);
    EXPECT_EQ(m.crash_clock, 0.0);
}

TEST(HeroMotion, BlinksWhileProtectedButNotAfterACrashNorOnShow) {
    TovrinRunner r = runner();
    r.protection = 1.0;
    // About 0.262 s, the lowest point of the blink wave. At time 0 the sine is 0 and the figure
    // shows, so the two times fall on opposite sides of the blink.
    const double hidden_time = (PI + PI / 2.0) / 18.0;  // sin(18 t) = −1
    TovrinHeroMotion m;
    EXPECT_FALSE(m.step(&r, hidden_time, 0.0, true, false, false).visible);
    EXPECT_TRUE(m.step(&r, 0.0, 0.0, true, false, false).visible);
    EXPECT_TRUE(m.step(&r, hidden_time, 0.0, true, true, false).visible);
    // Protection is still 1.0 here, so the crash alone has to stop the blinking.
    r.crash = 1;
    EXPECT_TRUE(m.step(&r, hidden_time, 0.0, true, false, false).visible);
}

TEST(HeroMotion, CharacterClipFollowsTheRunnerInOrderOfPrecedence) {
    struct Case {
        const char* what;
        double jump_time, slide_time, landing_time;
        bool running, idle, jet;
        Mode mode;
        const char* clip;
        double value;  // fraction for stills, rate for advancing clips
    };
    // Being on show comes first, then being paused, which gives Idle even with a jump under way.
    // Slide and landing times count down: a slide time of 0.415 out of 0.83 gives 1 - 0.5 = 0.5 of
    // the roll, while the full 0.83 gives 0.001 and not zero. Jump time counts up, so 0.05 is
    // still take-off, at 0.47 + 0.28 * 0.05 / 0.115, or about 0.592, and 0.3 is past it.
    const Case cases[] = {
        {"on show", 0.0, 0.0, 0.0, false, true, false, Mode::PORTRAIT, "", 0.0},
        {"paused", 0.3, 0.0, 0.0, false, false, false, Mode::ADVANCE, "Idle", 1.0},
        {"roll start", 0.0, 0.83, 0.0, true, false, false, Mode::STILL, "Roll", 0.001},
        {"roll middle", 0.0, 0.415, 0.0, true, false, false, Mode::STILL, "Roll", 0.5},
        {"flying", 0.0, 0.0, 0.0, true, false, true, Mode::STILL, "Jump", 0.44},
        {"take-off", 0.05, 0.0, 0.0, true, false, false, Mode::STILL, "Jump_Start", 0.47 + 0.28 * 0.05 / 0.115},
        {"airborne", 0.3, 0.0, 0.0, true, false, false, Mode::ADVANCE, "Jump", 0.62},
        {"touch-down", 0.0, 0.0, 0.18, true, false, false, Mode::STILL, "Jump_Land", 0.005},
        {"landing", 0.0, 0.0, 0.1, true, false, false, Mode::STILL, "Jump_Land", 0.272},
        {"landing over", 0.0, 0.0, 0.09, true, false, false, Mode::RACE, "Race", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TovrinRunner r = runner();
        r.jump_time = c.jump_time;
        r.slide_time = c.slide_time;
        r.landing_time = c.landing_time;
        if (c.jet) give_power(r, TovrinEncounter::Kind::JETPACK, 100.0);
        TovrinHeroMotion m;
        const TovrinClipRequest clip = m.step(&r, 1.0, 1.0 / 60.0, c.running, c.idle, false).clip;
        EXPECT_EQ(clip.mode, c.mode);
        // A portrait request is checked by its mode alone; its name and numbers are not compared.
        if (c.mode == Mode::PORTRAIT) continue;
        EXPECT_EQ(clip.name, c.clip);
        // A still is described by its fraction and a moving clip by its rate, so the mode decides
        // which of the two the expected value is held against.
        EXPECT_NEAR(c.mode == Mode::STILL ? clip.fraction : clip.rate, c.value, 1e-9);
    }
}

TEST(HeroMotion, SamePoseForTheSameRunnerState) {
    TovrinRunner r = runner();
    r.x = 0.7;
    r.lane = 1;
    r.y = 0.4;
    r.jump_time = 0.2;
    r.protection = 0.5;
    for (bool guardian : {false, true}) {
        TovrinHeroMotion a, b;
        // The runner is left unchanged while time advances, so differences between the two motions
        // could come only from state they keep themselves. Twenty steps let such state build up,
        // and the comparison is exact, with no tolerance.
        for (int i = 0; i < 20; ++i) {
            const TovrinHeroFrame fa = a.step(&r, 1.25 + i / 60.0, 1.0 / 60.0, true, false, guardian);
            const TovrinHeroFrame fb = b.step(&r, 1.25 + i / 60.0, 1.0 / 60.0, true, false, guardian);
            ASSERT_EQ(fa.position, fb.position);
            ASSERT_EQ(fa.rotation, fb.rotation);
            ASSERT_EQ(fa.clip.name, fb.clip.name);
            ASSERT_EQ(fa.guardian.leg_pitch, fb.guardian.leg_pitch);
            ASSERT_EQ(fa.guardian.arm_pitch, fb.guardian.arm_pitch);
        }
    }
}

TEST(HeroMotion, GuardianSomersaultsOnceAboutAFixedPivot) {
    struct Case {
        double progress, turn;
    };
    // The turn runs from 0.12 to 0.87 of the slide. Its midpoint, (0.12 + 0.87) / 2 = 0.495, must
    // be exactly half a turn, and outside that span the angle rests at zero or at one full turn.
    for (const Case& c : {Case{0.05, 0.0}, {0.12, 0.0}, {0.495, -PI}, {0.87, -2.0 * PI}, {0.95, -2.0 * PI}}) {
        SCOPED_TRACE(c.progress);
        TovrinRunner r = runner();
        // Slide time is what remains of the slide, so progress is turned round before it is
        // stored.
        r.slide_time = TovrinRunner::SLIDE_TIME * (1.0 - c.progress);
        TovrinHeroMotion m;
        const TovrinHeroFrame f = m.step(&r, 0.0, 0.0, true, false, true);
        EXPECT_NEAR(f.rotation.x, c.turn, 1e-5);
        // The pivot (0, 0.6, 0) of the rig stays where it is.
        const glm::vec4 pivot(0.0f, 0.6f, 0.0f, 1.0f);
        // Turning about the origin would carry the pivot along, so the frame's position has to
        // make up for it. At half a turn the point at height 0.6 lands at -0.6, and the position
        // must add 1.2 to bring it back.
        const glm::vec3 moved = glm::vec3(rotation_matrix(f.rotation, EulerOrder::YXZ) * pivot) + f.position;
        EXPECT_NEAR(moved.y, 0.6f, 1e-5);
        EXPECT_NEAR(moved.z, 0.0f, 1e-5);
    }
}

TEST(HeroMotion, GuardianSwingsLimbsInOppositePhaseAndSweepsThemBackInAJump) {
    TovrinRunner r = runner();
    TovrinHeroMotion m;
    // Set by hand because the step below has a zero delta; the limbs then swing fully in a single
    // call.
    m.stride = 1.0;
    const TovrinHeroFrame run = m.step(&r, 0.37, 0.0, true, false, true);
    EXPECT_NEAR(run.guardian.leg_pitch[0], -run.guardian.leg_pitch[1], 1e-9);
    EXPECT_NEAR(run.guardian.arm_pitch[0], -run.guardian.arm_pitch[1], 1e-9);
    // The leg and the arm with the same index must have opposite signs. A zero would fail too, so
    // the time 0.37 has to lie away from a point where the swing crosses zero.
    EXPECT_LT(run.guardian.leg_pitch[0] * run.guardian.arm_pitch[0], 0.0);
    r.jump_time = 0.3;
    // Same time as the running pose, so the change comes from the jump alone. The legs now hold
    // two fixed, unequal angles instead of mirroring each other.
    const TovrinHeroFrame jump = m.step(&r, 0.37, 0.0, true, false, true);
    EXPECT_DOUBLE_EQ(jump.guardian.leg_pitch[0], -0.54);
    EXPECT_DOUBLE_EQ(jump.guardian.leg_pitch[1], -0.94);
    EXPECT_DOUBLE_EQ(jump.guardian.arm_pitch[1], -0.72);
    EXPECT_DOUBLE_EQ(jump.guardian.arm_roll[0], -0.15);
}

TEST(HeroMotion, JetFlameIsLongAtTakeOffAndSettlesOverThirteenMetres) {
    TovrinRunner r = runner();
    TovrinHeroMotion m;
    give_power(r, TovrinEncounter::Kind::JETPACK, TovrinRunner::power_meters(TovrinEncounter::Kind::JETPACK));
    TovrinHeroFrame f = m.step(&r, 0.0, 0.0, true, false, false);
    EXPECT_TRUE(f.jet);
    EXPECT_NEAR(f.plume_stretch, 1.9, 1e-9);
    // Thirteen metres less than the full power means thirteen metres flown. The stretch follows
    // that distance and not time, as the zero deltas show.
    give_power(r, TovrinEncounter::Kind::JETPACK, TovrinRunner::power_meters(TovrinEncounter::Kind::JETPACK) - 13.0);
    f = m.step(&r, 0.0, 0.0, true, false, false);
    EXPECT_NEAR(f.plume_stretch, 1.0, 1e-9);
    EXPECT_FALSE(m.step(&r, 0.0, 0.0, false, false, false).jet);  // not while paused
    r.crash = 1;
    EXPECT_FALSE(m.step(&r, 0.0, 0.0, true, false, false).jet);
    r.crash = 0;
    // This overwrites the jetpack, since a runner holds one power at a time. The frame must swap
    // the flame for the ring in the same step.
    give_power(r, TovrinEncounter::Kind::BOUNCE, 50.0);
    f = m.step(&r, 0.0, 0.0, true, false, false);
    EXPECT_TRUE(f.spring_ring);
    EXPECT_FALSE(f.jet);
}

}  // namespace
}  // namespace solvane
