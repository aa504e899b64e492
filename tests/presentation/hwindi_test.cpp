/*
 * Checks the figure that reaches out of a kombi: where its hand is, what it offers, its warning
 * label and its debug wire. pose() works everything out from the encounter, the distance travelled
 * and the speed, so the tests pick a moment in seconds and travel_before() turns it into a
 * distance. One figure is posed many times in a row, so each call also has to undo what the
 * previous pose showed.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "presentation/road/hwindi.h"
#include "presentation/world/art.h"

namespace solvane {
namespace {

using Hwindi = TovrinEncounter::Hwindi;
// At this speed a tenth of a second is one unit of travel, so 0.1 s before the hand's moment, for
// a kombi at 100, is a travel of 99.6.
constexpr double SPEED = 10.0;

// The lane is −1, 0 or 1 in these tests, and the kombi stands at 100 unless a test moves it.
TovrinEncounter kombi(int lane, Hwindi offer) {
    TovrinEncounter e(5, TovrinEncounter::Kind::KOMBI, lane, 100.0);
    e.hwindi = offer;
    return e;
}

// The travel at which the hand's moment is `seconds` away.
double travel_before(const TovrinEncounter& e, double seconds) { return e.at + 0.6 - seconds * SPEED; }

// Compares each axis on its own, so a failure names the axis that is off.
void expect_near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Hwindi, ReachesByItsState) {
    TovrinArt art;
    TovrinHwindi figure(art);
    const TovrinEncounter e = kombi(-1, Hwindi::BEER);
    struct Case {
        double seconds;
        bool shown;
        bool label;
        float to_raised;    // how far the hand is from REST toward RAISED, 0..1, or −1 to skip
        float to_extended;  // how far toward EXTENDED
    };
    // The moments run from well before the reach to after it: at rest, rising with the label
    // shown, fully out, drawing back with the label gone, and finally hidden at 0.461 s past.
    for (const Case& c : {Case{2.0, true, false, 0.0f, 0.0f}, {1.0, true, true, -1.0f, 0.0f}, {0.1, true, true, -1.0f, 1.0f},
                          {-0.2, true, false, -1.0f, -1.0f}, {-0.461, false, false, -1.0f, -1.0f}}) {
        SCOPED_TRACE(c.seconds);
        figure.pose(e, travel_before(e, c.seconds), SPEED, false);
        EXPECT_EQ(figure.visible, c.shown);
        // Nothing else about a hidden figure is checked, as its parts may keep their last pose.
        if (!c.shown) continue;
        EXPECT_EQ(figure.warning->visible, c.label);
        if (c.to_raised == 0.0f && c.to_extended == 0.0f) expect_near(figure.hand->position, TovrinHwindi::REST);
        if (c.to_extended == 1.0f) expect_near(figure.hand->position, TovrinHwindi::EXTENDED);
    }
    // One second before, the hand is on its way up but not yet out.
    figure.pose(e, travel_before(e, 1.0), SPEED, false);
    // The margins of 0.05 make sure the hand is truly between the two poses and not merely off by
    // rounding.
    EXPECT_GT(figure.hand->position.y, TovrinHwindi::REST.y + 0.05f);
    EXPECT_LT(figure.hand->position.y, TovrinHwindi::RAISED.y - 0.05f);
    // 0.2 s after, it is coming back: neither out nor down.
    figure.pose(e, travel_before(e, -0.2), SPEED, false);
    EXPECT_LT(figure.hand->position.x, TovrinHwindi::EXTENDED.x - 0.05f);
    EXPECT_GT(figure.hand->position.x, TovrinHwindi::RAISED.x - 0.2f);
}

// The same encounter changes lane between poses, so the mirroring must be set both ways and not
// only switched on. In the middle lane the figure is hidden even at a moment when it would be
// reaching.
TEST(Hwindi, MirrorsForTheRightLaneAndHidesInTheMiddle) {
    TovrinArt art;
    TovrinHwindi figure(art);
    TovrinEncounter e = kombi(1, Hwindi::REACH);
    figure.pose(e, travel_before(e, 0.1), SPEED, false);
    EXPECT_TRUE(figure.visible);
    EXPECT_FLOAT_EQ(figure.scale.x, -1.0f);  // reaching toward −x, into the middle lane
    e.lane = -1;
    figure.pose(e, travel_before(e, 0.1), SPEED, false);
    EXPECT_FLOAT_EQ(figure.scale.x, 1.0f);
    e.lane = 0;
    figure.pose(e, travel_before(e, 0.1), SPEED, false);
    EXPECT_FALSE(figure.visible);
}

TEST(Hwindi, OffersAndLabels) {
    struct Case {
        Hwindi offer;
        bool bottle;
        bool packet;
        const char* text;
    };
    TovrinArt art;
    TovrinHwindi figure(art);  // one figure reused, as a road view reuses it
    // BEER comes first and again last, so the bottle has to return after two offers that hide it,
    // and the packet must not linger.
    for (const Case& c : {Case{Hwindi::BEER, true, false, "One sip?"}, {Hwindi::PACKET, false, true, "Unsafe offer"},
                          {Hwindi::REACH, false, false, "Watch the arm"}, {Hwindi::BEER, true, false, "One sip?"}}) {
        SCOPED_TRACE(c.text);
        const TovrinEncounter e = kombi(-1, c.offer);
        figure.pose(e, travel_before(e, 0.5), SPEED, false);
        EXPECT_EQ(figure.bottle->visible, c.bottle);
        EXPECT_EQ(figure.packet->visible, c.packet);
        EXPECT_EQ(figure.warning->text, c.text);
    }
}

TEST(Hwindi, LabelShrinksAsTheKombiComesLevel) {
    TovrinArt art;
    TovrinHwindi figure(art);
    TovrinEncounter e = kombi(-1, Hwindi::BEER);
    e.at = 40.0;
    // The hand's moment is 40.6 m away, about 1.35 s at this speed.
    figure.pose(e, e.at - 40.0, 30.0, false);  // 40 m ahead at 30 m/s: within the warning
    ASSERT_TRUE(figure.warning->visible);
    EXPECT_NEAR(figure.warning->height, 43 * 0.015f, 1e-5f);
    figure.pose(e, e.at, 30.0, false);
    // With the kombi level the factor falls from 0.015 to 0.007, so the height goes from 0.645 to
    // 0.301.
    EXPECT_NEAR(figure.warning->height, 43 * 0.007f, 1e-5f);
}

TEST(Hwindi, ReachWireOnlyWithTheHitboxViewWhileReaching) {
    TovrinArt art;
    TovrinHwindi figure(art);
    const TovrinEncounter e = kombi(-1, Hwindi::REACH);
    struct Case {
        double seconds;
        bool debug;
        bool wire;
    };
    // The wire needs both the debug flag and the moment of reaching: half a second before and 0.2
    // s after show nothing even with the flag on.
    for (const Case& c : {Case{0.1, true, true}, {0.1, false, false}, {0.5, true, false}, {-0.2, true, false}}) {
        SCOPED_TRACE(c.seconds);
        figure.pose(e, travel_before(e, c.seconds), SPEED, c.debug);
        EXPECT_EQ(figure.reach_box->visible, c.wire);
    }
    // The box keeps its place while hidden, so its position can still be checked after the last
    // case.
    expect_near(figure.reach_box->position, TovrinHwindi::EXTENDED);
}

TEST(Hwindi, SegmentsSpanTheirPointsWithOverlap) {
    Node limb;
    // One limb slants, one points straight up and one straight down. The vertical ones matter
    // because a turn away from the y axis has no unique axis of rotation there. The same node is
    // reused, so segment() must replace the whole transform.
    for (const glm::vec3 end : {glm::vec3(1.0f, 2.0f, 0.5f), glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)}) {
        const glm::vec3 start(0.0f, 1.0f, 0.0f);
        TovrinHwindi::segment(&limb, start, end, 0.13f);
        const glm::mat4 m = limb.local_matrix();
        const glm::vec3 dir = glm::normalize(end - start);
        // The limb's mesh runs from −0.5 to 0.5 along y, and both ends reach 0.02 past their
        // points so that joints show no gap. From height 1 to height 3 it covers 0.98 to 3.02.
        expect_near(glm::vec3(m * glm::vec4(0, 0.5f, 0, 1)), end + dir * 0.02f);
        expect_near(glm::vec3(m * glm::vec4(0, -0.5f, 0, 1)), start - dir * 0.02f);
        EXPECT_FLOAT_EQ(limb.scale.x, 0.13f);
    }
}

}  // namespace
}  // namespace solvane
