// The timebreaker's face, clip and watch glow per phase, and her showcase corrections.
#include <cmath>

#include <gtest/gtest.h>

#include "presentation/world/veska_look.h"

namespace solvane {
namespace {

// The wink peaks at 0.83 a fraction 0.19 into the loop and is back to zero 1/19 of a loop to
// either side. The row half that far out expects half the peak, 0.415.
TEST(VeskaLook, ShowcaseWinksOnceALoop) {
    struct Case {
        double loop, wink;
    };
    for (const Case& c : {Case{0.19, 0.83}, {0.19 + 1.0 / 19.0, 0.0}, {0.19 - 1.0 / 19.0, 0.0}, {0.19 + 0.5 / 19.0, 0.415}}) {
        SCOPED_TRACE(c.loop);
        // The added 7.2 is two whole loops of 3.6, so fraction 0.19 is asked for at 0.684 + 7.2 =
        // 7.884 and must still come back as 0.19.
        const VeskaLook l = veska_look("showcase", c.loop * 3.6 + 7.2, false);
        EXPECT_NEAR(l.wink, c.wink, 1e-9);
        EXPECT_NEAR(l.loop, c.loop, 1e-9);
        EXPECT_EQ(l.clip, "Veska_Showcase");
        EXPECT_DOUBLE_EQ(l.smile, 0.88);
    }
    const VeskaLook still = veska_look("showcase", 0.19 * 3.6, true);
    // Reduced motion holds the clip at 0.23 and drops the wink, though this is the very moment of
    // its peak.
    EXPECT_DOUBLE_EQ(still.fraction, 0.23);
    EXPECT_DOUBLE_EQ(still.wink, 0.0);
}

TEST(VeskaLook, PhasesSetClipFaceAndGlow) {
    const VeskaLook rewind = veska_look("rewind", 0.1, false);
    EXPECT_EQ(rewind.clip, "Veska_Watch");
    // The clip's fraction is time over a length of 0.85, so 0.1 gives about 0.118.
    EXPECT_NEAR(rewind.fraction, 0.1 / 0.85, 1e-12);
    EXPECT_NEAR(rewind.surprise, 0.22, 1e-12);
    EXPECT_DOUBLE_EQ(rewind.watch_glow, 2.0);
    EXPECT_DOUBLE_EQ(veska_look("rewind", 0.1, true).watch_glow, 0.72);

    const VeskaLook running = veska_look("running", 1.8 + 3.85, false);
    EXPECT_TRUE(running.clip.empty());
    EXPECT_DOUBLE_EQ(running.focus, 0.32);
    EXPECT_NEAR(running.blink, 1.0, 1e-9);

    const VeskaLook record = veska_look("record", 2.0, false);
    EXPECT_EQ(record.clip, "Veska_Record");
    EXPECT_DOUBLE_EQ(record.fraction, 0.84);
    ASSERT_TRUE(record.turn.has_value());
    EXPECT_NEAR(*record.turn, 3.14159265358979, 1e-9);
    EXPECT_EQ(veska_look("victory", 0.0, false).clip, "Veska_Victory");

    // The trailing space in the last name checks that phases match exactly.
    for (const char* phase : {"", "pause", "showcase "}) {
        SCOPED_TRACE(phase);
        const VeskaLook none = veska_look(phase, 1.0, false);
        EXPECT_TRUE(none.clip.empty());
        EXPECT_EQ(none.smile + none.victory + none.focus + none.blink + none.wink + none.surprise, 0.0);
        // A loop of -1 means no loop is playing; veska_shop_weights answers that value with four
        // zeros.
        EXPECT_EQ(none.loop, -1.0);
        EXPECT_DOUBLE_EQ(none.watch_glow, 0.72);
        EXPECT_FALSE(none.turn.has_value());
    }
}

TEST(VeskaLook, ShopShapesCrossFadeThroughTheLoop) {
    struct Case {
        double cycle;
        std::array<double, 4> weights;
    };
    const double t1 = 32.0 / 109.0, t3 = 90.0 / 109.0;
    // Halfway between two peaks both shapes weigh 0.5. Past t3 (about 0.826) the last shape fades
    // into the first, so cycle 1.0 equals cycle 0.0.
    for (const Case& c : {Case{-1.0, {0, 0, 0, 0}}, {0.0, {1, 0, 0, 0}}, {t1, {0, 1, 0, 0}}, {t1 / 2.0, {0.5, 0.5, 0, 0}},
                          {t3, {0, 0, 0, 1}}, {(t3 + 1.0) / 2.0, {0.5, 0, 0, 0.5}}, {1.0, {1, 0, 0, 0}}}) {
        SCOPED_TRACE(c.cycle);
        const std::array<double, 4> w = veska_shop_weights(c.cycle);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(w[std::size_t(k)], c.weights[std::size_t(k)], 1e-9) << k;
    }
}

}  // namespace
}  // namespace solvane
