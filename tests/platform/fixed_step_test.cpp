#include <gtest/gtest.h>

#include "platform/window/fixed_step.h"

namespace solvane {
namespace {

TEST(FixedStep, TicksPerFrame) {
    struct Case { double frame_seconds; int ticks; };
    for (const Case& c : {Case{0.0, 0}, {1.0 / 120.0, 0}, {1.0 / 60.0 + 1e-9, 1}, {2.5 / 60.0, 2},
                          {4.0 / 60.0 + 1e-9, 4}, {1.0, 5}, {-1.0, 0}}) {
        SCOPED_TRACE(c.frame_seconds);
        FixedStep step(1.0 / 60.0);
        EXPECT_EQ(step.advance(c.frame_seconds), c.ticks);
    }
}

TEST(FixedStep, ShortFramesAddUpToTicks) {
    FixedStep step(1.0 / 60.0);
    int ticks = 0;
    for (int i = 0; i < 120; ++i) ticks += step.advance(1.0 / 120.0);
    EXPECT_NEAR(ticks + step.leftover(), 60.0, 1e-6);
}

TEST(FixedStep, ASlowFrameDoesNotSnowball) {
    FixedStep step(1.0 / 60.0);
    EXPECT_EQ(step.advance(2.0), FixedStep::MAX_TICKS_PER_FRAME);
    // The backlog beyond the catch-up is dropped: the next normal frame runs one tick, not five.
    EXPECT_EQ(step.advance(1.0 / 60.0 + 1e-9), 1);
}

}  // namespace
}  // namespace solvane
