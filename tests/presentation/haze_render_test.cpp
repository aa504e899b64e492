#include <gtest/gtest.h>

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
    Scene s;
    s.camera.position = {0, 1.5f, 4};
    s.camera.look_at({0, 0.5f, 0});
    TovrinArt::box(&s.root, {0, 0.5f, 0}, {1, 1, 1}, TovrinArt::ALERT);
    TovrinArt::box(&s.root, {-1.2f, 0.3f, 0}, {0.6f, 0.6f, 0.6f}, TovrinArt::AQUA, true);
    s.passes.push_back(vision->overlay());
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

}  // namespace
}  // namespace solvane
