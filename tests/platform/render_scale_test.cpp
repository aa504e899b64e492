#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gfx/render_scale.h"

namespace solvane {
namespace {

using Scale = RenderScaleController;

// A machine whose frame costs `fixed` ms plus `per_picture` ms for a full-size picture, paid by
// the pixel, with a wobble of ± `noise` ms from frame to frame (others' work on a shared machine).
struct Machine {
    double fixed, per_picture, noise;
    double frame_ms(float scale, int frame) const {
        return fixed + per_picture * double(scale) * double(scale) + (frame % 2 ? noise : -noise);
    }
};

struct Played {
    std::vector<float> scales;  // the scale each frame was drawn at
    int changes_after(std::size_t frame) const {
        int n = 0;
        for (std::size_t i = frame + 1; i < scales.size(); ++i) n += scales[i] != scales[i - 1];
        return n;
    }
};

Played play(const Machine& m, int frames, float start = Scale::HIGHEST) {
    Scale controller(start);
    Played p;
    for (int f = 0; f < frames; ++f) {
        p.scales.push_back(controller.scale());
        controller.observe(m.frame_ms(controller.scale(), f));
    }
    return p;
}

TEST(RenderScale, SettlesWhereTheFramesFitAndStaysThere) {
    struct Case {
        const char* machine;
        Machine m;
        float lowest, highest;  // where it may settle
    };
    // 10 + 40 s² fits under 29.4 ms up to s = 0.70; the step above it would not.
    for (const Case& c : {Case{"slow", {10, 40, 0}, 0.6f, 0.7f}, Case{"slow, noisy", {10, 40, 2}, 0.55f, 0.7f},
                          Case{"fast", {4, 12, 1}, 1.0f, 1.0f}, Case{"far too slow", {40, 200, 0}, 0.5f, 0.5f},
                          Case{"pixel-bound", {2, 60, 1}, 0.6f, 0.7f}}) {
        SCOPED_TRACE(c.machine);
        const Played p = play(c.m, 600);
        EXPECT_GE(p.scales.back(), c.lowest - 1e-6f);
        EXPECT_LE(p.scales.back(), c.highest + 1e-6f);
        EXPECT_EQ(p.changes_after(300), 0) << "the scale pumps";
        for (float s : p.scales) {
            EXPECT_GE(s, Scale::LOWEST);
            EXPECT_LE(s, Scale::HIGHEST);
        }
    }
}

TEST(RenderScale, ClimbsBackWhenTheMachineFreesUp) {
    Scale controller(Scale::LOWEST);
    const Machine idle{4, 12, 0};
    for (int f = 0; f < 600; ++f) controller.observe(idle.frame_ms(controller.scale(), f));
    EXPECT_FLOAT_EQ(controller.scale(), Scale::HIGHEST);
}

TEST(RenderScale, FarTooSlowFramesDropSeveralStepsAtOnceButAtMostThree) {
    Scale controller;
    for (std::size_t f = 0; f + 1 < Scale::WINDOW; ++f) EXPECT_FLOAT_EQ(controller.observe(200.0), 1.0f);
    EXPECT_NEAR(controller.observe(200.0), 1.0f - Scale::LARGEST_DROP * Scale::STEP, 1e-6);
    // Just over the limit: one step.
    Scale gentle;
    for (std::size_t f = 0; f < Scale::WINDOW; ++f) gentle.observe(Scale::SLOW_MS + 0.5);
    EXPECT_NEAR(gentle.scale(), 1.0f - Scale::STEP, 1e-6);
}

TEST(RenderScale, AFewStalledFramesAreNotASlowMachine) {
    Scale controller;
    for (std::size_t f = 0; f < 10 * Scale::WINDOW; ++f) controller.observe(f % Scale::WINDOW < 3 ? 250.0 : 12.0);
    EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
}

TEST(RenderScale, GrowsOnlyWhenTheBiggerPictureWouldStillBeFast) {
    // 24 ms at 0.7 would be about 27.4 ms at 0.75: under the limit for slow frames, but not
    // with the margin, so it stays; 20 ms would be 23 ms at 0.75, and it grows.
    for (const auto& [ms, after] : {std::pair{24.0, 0.7f}, std::pair{20.0, 0.75f}}) {
        SCOPED_TRACE(ms);
        Scale controller(0.7f);
        for (std::size_t f = 0; f < Scale::WINDOW; ++f) controller.observe(ms);
        EXPECT_NEAR(controller.scale(), after, 1e-6);
    }
}

}  // namespace
}  // namespace solvane
