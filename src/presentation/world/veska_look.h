// The timebreaker's face, clip, turn and watch glow for each phase of the game, and the
// cross-fade of her four corrective face shapes through the showcase loop. Plain numbers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace solvane {

struct VeskaLook {
    std::string clip;  // empty: the pose plays
    double fraction = 0.0;
    double smile = 0.0, victory = 0.0, focus = 0.0, blink = 0.0, wink = 0.0, surprise = 0.0;
    double loop = -1.0;                 // position in the showcase loop, −1 outside it
    std::optional<double> turn;         // the rig's yaw when she turns to the camera
    double watch_glow = 0.72;
};

VeskaLook veska_look(std::string_view phase, double time, bool reduced);

// Frames 0, 32, 60 and 90 of a 109-frame loop, and its end.
constexpr std::array<double, 5> VESKA_SHOP_TIMES = {0.0, 32.0 / 109.0, 60.0 / 109.0, 90.0 / 109.0, 1.0};
constexpr std::array<const char*, 4> VESKA_SHOP_MORPHS = {"ShopPose_0", "ShopPose_1", "ShopPose_2", "ShopPose_3"};
// The weights of the four shop shapes at a loop position (all 0 below 0).
std::array<double, 4> veska_shop_weights(double cycle);

}  // namespace solvane
