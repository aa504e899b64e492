/*
 * Checks how the picture's quality is chosen and how it changes while frames are drawn.
 * choose_tier weighs the player's choice, the renderer's name and the early frame time;
 * GraphicsQuality applies the same idea to a running game, where next gives the quality of the
 * coming frame and observe then reports how long it took. The remaining tests cover the names of
 * the choices, their cycle and reading one from saved preferences.
 */
#include <gtest/gtest.h>

#include "presentation/shell/graphics_tier.h"

namespace solvane {
namespace {

constexpr const char* LLVMPIPE = "llvmpipe (LLVM 15.0.6, 256 bits)";
constexpr const char* SWIFTSHADER = "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)";
constexpr const char* GPU = "Mali-G52 MC2";

TEST(GraphicsTier, ChoiceRendererAndFirstSecondsPickTheTier) {
    struct Case {
        GraphicsChoice choice;
        const char* renderer;
        std::optional<double> early_ms;
        GraphicsTier tier;
    };
    const auto SMOOTH = GraphicsTier::SMOOTH, SHARP = GraphicsTier::SHARP;
    for (const Case& c : {
             // The questions come in a fixed order: an explicit choice settles it, then a CPU
             // renderer means Smooth, and only then does the measured time count. That is why 10
             // ms on a CPU renderer is still Smooth and 90 ms under a chosen Sharp is still Sharp.
             // 1000 / 30 is about 33.3 ms and passes; 40 ms, or 25 fps, doesn't.
             Case{GraphicsChoice::AUTO, LLVMPIPE, std::nullopt, SMOOTH},
             Case{GraphicsChoice::AUTO, SWIFTSHADER, std::nullopt, SMOOTH},
             Case{GraphicsChoice::AUTO, GPU, std::nullopt, SHARP},  // not timed yet
             Case{GraphicsChoice::AUTO, GPU, 16.7, SHARP},
             Case{GraphicsChoice::AUTO, GPU, 1000.0 / 30.0, SHARP},  // 30 fps is enough
             Case{GraphicsChoice::AUTO, GPU, 40.0, SMOOTH},
             Case{GraphicsChoice::AUTO, LLVMPIPE, 10.0, SMOOTH},  // the renderer decides first
             Case{GraphicsChoice::AUTO, "", std::nullopt, SHARP},
             Case{GraphicsChoice::SHARP, LLVMPIPE, 90.0, SHARP},
             Case{GraphicsChoice::SMOOTH, GPU, 16.7, SMOOTH},
         }) {
        // -1 in the trace stands for a row without a measured time.
        SCOPED_TRACE(std::string(graphics_choice_name(c.choice)) + " on " + c.renderer + " at " +
                     std::to_string(c.early_ms.value_or(-1)));
        EXPECT_EQ(choose_tier(c.choice, c.renderer, c.early_ms), c.tier);
    }
}

TEST(GraphicsTier, PreferenceNamesRoundTripAndStrangeOnesAreRefused) {
    for (GraphicsChoice c : {GraphicsChoice::AUTO, GraphicsChoice::SMOOTH, GraphicsChoice::SHARP})
        EXPECT_EQ(graphics_choice_named(graphics_choice_name(c)), c);
    // Names have to match exactly: a capital letter, a trailing space or an empty string is
    // refused rather than tidied up.
    for (const char* bad : {"", "Sharp", "ultra", "auto "}) EXPECT_FALSE(graphics_choice_named(bad)) << bad;
    EXPECT_EQ(next_graphics_choice(GraphicsChoice::AUTO), GraphicsChoice::SMOOTH);
    EXPECT_EQ(next_graphics_choice(GraphicsChoice::SMOOTH), GraphicsChoice::SHARP);
    EXPECT_EQ(next_graphics_choice(GraphicsChoice::SHARP), GraphicsChoice::AUTO);
}

TEST(GraphicsTier, TheSavedChoiceIsReadAndADamagedOneIsAuto) {
    struct Case {
        const char* prefs;
        GraphicsChoice choice;
    };
    // Whatever can't be read as a choice falls back to AUTO without an error: a missing key, an
    // unknown name, a number in place of a name, and documents that aren't objects at all. Other
    // keys, like "sound", don't disturb it.
    for (const Case& c : {Case{R"({"graphics":"sharp"})", GraphicsChoice::SHARP},
                          Case{R"({"graphics":"smooth","sound":true})", GraphicsChoice::SMOOTH},
                          Case{R"({})", GraphicsChoice::AUTO}, Case{R"({"graphics":"ultra"})", GraphicsChoice::AUTO},
                          Case{R"({"graphics":3})", GraphicsChoice::AUTO}, Case{R"([1,2])", GraphicsChoice::AUTO},
                          Case{R"(null)", GraphicsChoice::AUTO}}) {
        SCOPED_TRACE(c.prefs);
        EXPECT_EQ(graphics_choice_in(Preferences(Preferences::Document::parse(c.prefs))), c.choice);
    }
}

TEST(GraphicsTier, AutoOnAGpuTurnsSmoothAfterSlowFirstSeconds) {
    // `true` lets the quality follow the measured times; the test with `false` further down shows
    // it holding still.
    GraphicsQuality quality(GPU, true);
    // The quality of the last of `frames` frames of `ms` each.
    auto play = [&](int frames, double ms) {
        RenderQuality q;
        for (int i = 0; i < frames; ++i) {
            // next runs before observe, as in a real frame, so the quality returned was chosen
            // before the last frame's own time was known.
            q = quality.next(GraphicsChoice::AUTO);
            quality.observe(ms);
        }
        return q;
    };
    // The frames that compile shaders are not held against the machine; then three seconds of
    // 45 ms frames are 67 of them, and the frame after them is Smooth.
    EXPECT_EQ(play(GraphicsQuality::FRAMES_UNTIMED, 90.0), RenderQuality{});
    // 66 frames of 45 ms are 2970 ms and 67 are 3015, so the 67th completes the three seconds. It
    // was itself still drawn in full, and the next call is the first that can answer Smooth.
    EXPECT_EQ(play(67, 45.0), RenderQuality{});
    const RenderQuality smooth = quality.next(GraphicsChoice::AUTO);
    EXPECT_TRUE(smooth.cheap_lighting);
    EXPECT_GT(smooth.coarse_cell_px, 1.0f);
    EXPECT_FLOAT_EQ(smooth.scale, GraphicsQuality::SMOOTH_START_SCALE);
    EXPECT_EQ(quality.tier(), GraphicsTier::SMOOTH);
    // The player's Sharp is the full picture whatever the machine did.
    EXPECT_EQ(quality.next(GraphicsChoice::SHARP), RenderQuality{});
}

TEST(GraphicsTier, AMachineDrawingAFrameASecondIsJudgedWithinSeconds) {
    // 700 ms frames: three frames make the untimed two seconds, five more the timed three.
    GraphicsQuality quality(GPU, true);
    // Three frames of 700 ms make 2100 ms, past the untimed two seconds. Four more would be 2800
    // ms, so it takes a fifth, 3500 ms, to fill the timed three.
    int frames_to_smooth = 0;
    // The limit of 100 ends the loop if the quality never changes, so the test fails instead of
    // hanging.
    while (quality.next(GraphicsChoice::AUTO) == RenderQuality{} && frames_to_smooth < 100) {
        quality.observe(700.0);
        ++frames_to_smooth;
    }
    EXPECT_EQ(frames_to_smooth, 3 + GraphicsQuality::FEWEST_TIMED);
}

TEST(GraphicsTier, RendersThatMustNotFollowTheMachineHoldStill) {
    GraphicsQuality quality(GPU, false);
    // 400 frames of 200 ms are 80 seconds at 5 fps, far longer and slower than what turned the
    // earlier test Smooth.
    for (int i = 0; i < 400; ++i) {
        quality.next(GraphicsChoice::AUTO);
        quality.observe(200.0);
    }
    EXPECT_EQ(quality.next(GraphicsChoice::AUTO), RenderQuality{});
    // Holding still concerns only the timing: the player's own Smooth still applies, at its
    // starting scale.
    EXPECT_EQ(quality.next(GraphicsChoice::SMOOTH), (RenderQuality{GraphicsQuality::SMOOTH_START_SCALE, true, false,
                                                                   GraphicsQuality::SMOOTH_COARSE_CELL_PX, 1.0f}));
}

TEST(GraphicsTier, OnlyARendererThatDrawsOnTheCpuIsHandedTheFrameInParts) {
    // A GPU that draws in tiles would store and reload every tile at each early hand-over.
    struct Case {
        const char* renderer;
        GraphicsChoice choice;
        bool in_parts;
    };
    // Each renderer gives the same answer under its different choices, so the tier has no say in
    // it. An empty name is treated as a GPU.
    for (const Case& c : {Case{LLVMPIPE, GraphicsChoice::SMOOTH, true}, Case{LLVMPIPE, GraphicsChoice::SHARP, true},
                          Case{SWIFTSHADER, GraphicsChoice::AUTO, true}, Case{GPU, GraphicsChoice::SMOOTH, false},
                          Case{GPU, GraphicsChoice::SHARP, false}, Case{"", GraphicsChoice::AUTO, false}}) {
        SCOPED_TRACE(std::string(c.renderer) + " " + std::string(graphics_choice_name(c.choice)));
        GraphicsQuality quality(c.renderer, true);
        EXPECT_EQ(quality.next(c.choice).submit_in_parts, c.in_parts);
    }
}

}  // namespace
}  // namespace solvane
