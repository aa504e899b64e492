#include <gtest/gtest.h>

#include "presentation/shell/game_options.h"

namespace solvane {
namespace {

TEST(GameOptions, ScreenshotRun) {
    std::string error;
    const auto o = parse_game_options({"--frames", "30", "--screenshot", "a.png", "--scene", "art", "--seed", "-4",
                                       "--size", "640x360"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->scene, "art");
    EXPECT_EQ(o->seed, -4);
    EXPECT_EQ(o->width, 640);
    EXPECT_EQ(o->height, 360);
    EXPECT_TRUE(o->headless());
    EXPECT_TRUE(o->autopilot);
    EXPECT_EQ(o->samples_to_use(), 0);
    const auto later = parse_game_options({"--scene", "street", "--advance", "900", "--frames", "2"}, error);
    ASSERT_TRUE(later) << error;
    EXPECT_EQ(later->advance, 900);
    EXPECT_EQ(later->scene, "street");
}

TEST(GameOptions, Samples) {
    std::string error;
    EXPECT_EQ(parse_game_options({}, error)->samples_to_use(), 4);
    EXPECT_EQ(parse_game_options({"--frames", "2", "--samples", "4"}, error)->samples_to_use(), 4);
    EXPECT_EQ(parse_game_options({"--samples", "0"}, error)->samples_to_use(), 0);
    EXPECT_FALSE(parse_game_options({"--samples", "17"}, error));
}

TEST(GameOptions, Rejections) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--scene", "moon"}, {"--frames", "0"}, {"--frames", "x"}, {"--size", "12x900"}, {"--size", "100"},
             {"--seed"}, {"--bogus"}, {"--bench-frames", "-3"}, {"--advance", "-1"}, {"--advance", "x"}}) {
        std::string error;
        EXPECT_FALSE(parse_game_options(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(GameOptions, PlainStartPlaysInAWindow) {
    std::string error;
    const auto o = parse_game_options({}, error);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless());
    EXPECT_FALSE(o->autopilot);
    EXPECT_EQ(o->scene, "home");
    EXPECT_FALSE(o->hitboxes);
}

TEST(GameOptions, BoardScenesAndTheHitboxSwitch) {
    for (const std::string scene : {"items", "obstacles"}) {
        std::string error;
        const auto o = parse_game_options({"--scene", scene, "--hitboxes"}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->scene, scene);
        EXPECT_TRUE(o->hitboxes);
    }
}

}  // namespace
}  // namespace solvane
