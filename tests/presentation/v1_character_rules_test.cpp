// The model-free rules of a character figure: scale, running rate, portrait stills.
#include <gtest/gtest.h>

#include "presentation/world/v1_character_rules.h"

namespace solvane {
namespace {

using R = V1CharacterRules;

// The head joint belongs at 0.93 of the height, so 0.93 * 1.65 / 1.5 = 1.023. For heads at 0.4 or
// lower in this table the model keeps its own size.
TEST(V1CharacterRules, HeadBoneScalesTheModelToTheWantedHeight) {
    struct Case {
        double head, height, scale;
    };
    for (const Case& c : {Case{1.5, 1.65, 1.023}, {1.5624, 1.68, 1.0}, {0.4, 1.65, 1.0}, {0.2, 1.65, 1.0}, {0.0, 1.7, 1.0}}) {
        SCOPED_TRACE(c.head);
        EXPECT_NEAR(R::height_scale(c.head, c.height), c.scale, 1e-4);
    }
}

// For shape 0 the rate is 0.985 at speed 10.8 and gains 0.014 per unit of speed, so 20 gives
// 1.1138; at 30 the ceiling of 1.13 holds.
TEST(V1CharacterRules, RunningRateFollowsSpeedAndBodyShape) {
    struct Case {
        int shape;
        double speed, rate;
    };
    for (const Case& c : {Case{0, 10.8, 0.985}, {0, 20.0, 1.1138}, {0, 30.0, 1.13}, {1, 10.8, 0.913}, {2, 0.0, 0.9},
                          {7, 10.8, 0.9}}) {
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(R::race_rate(R::stride_bias(c.shape), c.speed), c.rate, 1e-9);
    }
    // One step of 0.1 s raises the rate by 0.062 at most. Going down to 0.985 needs just 0.015,
    // and it lands on the target without overshoot.
    EXPECT_NEAR(R::next_sprint_rate(1.0, 1.1138, 0.1), 1.062, 1e-12);
    EXPECT_NEAR(R::next_sprint_rate(1.0, 0.985, 0.1), 0.985, 1e-12);
}

TEST(V1CharacterRules, PortraitStillAndClipNames) {
    EXPECT_DOUBLE_EQ(R::portrait_fraction("Lirae_PeaceSign"), 0.46);
    EXPECT_DOUBLE_EQ(R::portrait_fraction("Idle"), 0.26);
    EXPECT_EQ(R::clip_name("Idle_Loop"), "Idle");
    EXPECT_EQ(R::clip_name("Roll"), "Roll");
    // Stripping _Loop here would leave an empty name, so it stays whole.
    EXPECT_EQ(R::clip_name("_Loop"), "_Loop");
    EXPECT_TRUE(R::loops("Idle_Talking"));
    EXPECT_FALSE(R::loops("Roll"));
}

TEST(V1CharacterRules, TrainerHasItsNineParts) {
    const auto parts = v1_trainer_parts();
    EXPECT_EQ(parts[0].paint, V1TrainerPart::Paint::SOLE);
    EXPECT_FLOAT_EQ(parts[8].centre.y, 0.105f);
    EXPECT_FLOAT_EQ(parts[8].centre.z, 0.002f);
    EXPECT_FLOAT_EQ(parts[6].roll, -0.1f);
    EXPECT_EQ(parts[8].shape, V1TrainerPart::Shape::BOX);
}

}  // namespace
}  // namespace solvane
