/*
 * Renders small scenes with TovrinVision's overlay as an extra pass and compares the pixels read
 * back. update_haze sets how strong the haze is and whether its smoke may move, and the next
 * render shows it. The tests check that no haze leaves the picture untouched, that the lane stays
 * clearer than the corners, and that smoke moves with time only when it is let.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "../platform/gl_fixture.h"
#include "platform/gfx/shapes.h"
#include "presentation/world/art.h"
#include "presentation/world/vision.h"

namespace solvane {
namespace {

TEST(HazeRender, ChangesThePictureOnlyWhileHazy) {
    SOLVANE_NEED_GL();
    std::string error;
    auto vision = TovrinVision::from_assets(error);
    ASSERT_EQ(error, "");
    TovrinArt art;
    Scene s;
    s.camera.position = {0, 1.5f, 4};
    s.camera.look_at({0, 0.5f, 0});
    art.box(&s.root, {0, 0.5f, 0}, {1, 1, 1}, TovrinArt::ALERT);
    art.box(&s.root, {-1.2f, 0.3f, 0}, {0.6f, 0.6f, 0.6f}, TovrinArt::AQUA, true);
    s.passes.push_back(vision->overlay());
    // The overlay is already in the passes here, so this picture differs from the later ones only
    // by the haze. At 0.0 they must match to the last pixel, not just look alike.
    const auto clear = testing::draw(s);
    for (double amount : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(amount);
        vision->update_haze(amount, true);
        const auto hazy = testing::draw(s);
        if (amount > 0) {
            EXPECT_NE(hazy, clear);
        } else {
            EXPECT_EQ(hazy, clear);
        }
    }
    EXPECT_TRUE(testing::gl().renderer->problems().empty());
    EXPECT_EQ(testing::gl().renderer->take_gl_error(), "");
}

// A wall of narrow stripes in front of the camera, under the haze: every blur shows as lost contrast.
class HazyWall : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        vision = TovrinVision::from_assets(error);
        ASSERT_EQ(error, "");
        s.environment.sky.enabled = false;
        s.environment.sun.enabled = false;
        s.camera.position = {0, 0, 3};
        s.camera.look_at({0, 0, 0});
        // The stripes stand 0.13 apart and are 0.065 wide, so gaps and stripes are equal; they run
        // from -2.6 to 2.47 and alternate between two colours.
        for (int i = 0; i < 40; ++i)
            art.box(&s.root, {-2.6f + 0.13f * float(i), 0, 0}, {0.065f, 4.0f, 0.05f},
                    i % 2 ? TovrinArt::ALERT : TovrinArt::AQUA, true);
        s.passes.push_back(vision->overlay());
    }
    TovrinArt art;
    std::unique_ptr<TovrinVision> vision;
    Scene s;
};

// Takes the time as an argument, so a test can draw the same scene at two moments without waiting.
std::vector<std::uint8_t> draw_at(Scene& s, double time) {
    testing::gl().renderer->render(s, testing::WIDTH, testing::HEIGHT, time);
    return testing::gl().renderer->read_pixels(testing::WIDTH, testing::HEIGHT);
}

// How far a row of pixels differs between two pictures, summed over the row's red channel.
int row_change(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int y, int from, int to) {
    // `to` is left out of the span. Absolute differences are summed, so that pixels turning
    // lighter don't cancel others turning darker.
    int sum = 0;
    for (int x = from; x < to; ++x) sum += std::abs(testing::pixel_at(a, x, y).r - testing::pixel_at(b, x, y).r);
    return sum;
}

TEST_F(HazyWall, TheLaneStaysClearerThanTheEdges) {
    SOLVANE_NEED_GL();
    const auto clear = draw_at(s, 0.0);
    vision->update_haze(1.0, true);
    const auto hazy = draw_at(s, 0.0);
    // The lane lies low in the middle of the view; the top corners are as far from it as it gets.
    const int lane_y = testing::HEIGHT * 6 / 10, top_y = 2;
    // Both spans are 12 pixels wide, so the two sums can be compared directly: the corner has to
    // change more than twice as much as the lane.
    const int lane = row_change(clear, hazy, lane_y, testing::WIDTH / 2 - 6, testing::WIDTH / 2 + 6);
    const int corner = row_change(clear, hazy, top_y, 0, 12);
    EXPECT_GT(corner, 2 * lane);
}

TEST_F(HazyWall, AStillViewAskedForHoldsTheSmokeStill) {
    SOLVANE_NEED_GL();
    // The amount is the same in both halves and only the flag changes, so a difference between the
    // times 1.0 and 7.5 can come only from the moving smoke.
    vision->update_haze(0.8, true);
    EXPECT_EQ(draw_at(s, 1.0), draw_at(s, 7.5));
    vision->update_haze(0.8, false);
    EXPECT_NE(draw_at(s, 1.0), draw_at(s, 7.5));
}

}  // namespace
}  // namespace solvane
