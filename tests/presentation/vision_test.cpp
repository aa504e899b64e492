/*
 * Checks how TovrinVision turns a haze amount into visibility and shader uniforms, first with an
 * empty shader source and then with the shader loaded from the assets.
 */
#include <gtest/gtest.h>

#include "presentation/world/vision.h"

namespace solvane {
namespace {

TEST(TovrinVision, ShowsOnlyWhileHazy) {
    TovrinVision v(std::make_shared<ShaderSource>());
    EXPECT_FALSE(v.visible());
    v.update_haze(0.4, true);
    EXPECT_TRUE(v.visible());
    // std::get throws on another type, so this pins the uniform as a float as well as its value.
    EXPECT_FLOAT_EQ(std::get<float>(v.material().uniforms.at("amount")), 0.4f);
    EXPECT_TRUE(std::get<bool>(v.material().uniforms.at("reduced_motion")));
    // Zero hides it and leaves the parameters as they were.
    v.update_haze(0.0, false);
    EXPECT_FALSE(v.visible());
    EXPECT_FLOAT_EQ(std::get<float>(v.material().uniforms.at("amount")), 0.4f);
    EXPECT_TRUE(std::get<bool>(v.material().uniforms.at("reduced_motion")));
}

TEST(TovrinVision, LoadsItsShaderFromTheAssets) {
    std::string error;
    auto v = TovrinVision::from_assets(error);
    EXPECT_EQ(error, "");
    ASSERT_TRUE(v->material().shader);
    // The shader must declare the same names and types that update_haze sets.
    EXPECT_NE(v->material().shader->fragment.find("uniform float amount"), std::string::npos);
    EXPECT_NE(v->material().shader->fragment.find("uniform bool reduced_motion"), std::string::npos);
}

}  // namespace
}  // namespace solvane
