#include <gtest/gtest.h>

#include "../platform/gl_fixture.h"
#include "platform/gfx/renderer.h"
#include "presentation/gallery/hitbox_run_view.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

// The road views share their meshes and materials, so a stretch of road full of them costs a
// few dozen instanced draws, not one a part.
TEST(RoadRender, ARunStretchDrawsInFewCalls) {
    SOLVANE_NEED_GL();
    TovrinAssets assets;
    HitboxRunView view(assets, 7, nullptr, nullptr, true);
    for (int i = 0; i < 240; ++i) view.tick();
    view.frame(1.0 / 60.0);
    ASSERT_GT(view.road_views().visible_objects.size(), 8u);
    testing::draw(view.scene);
    const FrameStats& stats = testing::gl().renderer->stats();
    EXPECT_LT(stats.draw_calls, 150);
    EXPECT_GT(stats.batches, 0);
    EXPECT_TRUE(testing::gl().renderer->problems().empty());
    EXPECT_EQ(testing::gl().renderer->take_gl_error(), "");
}

}  // namespace
}  // namespace solvane
