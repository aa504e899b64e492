/*
 * Follows an icon from path data through a whole document to RGBA pixels. The parsers and the
 * loader return an empty result on failure and take a string for the error, so the tests check the
 * result before they look inside it.
 */
#include <gtest/gtest.h>

#include "platform/ui/svg_icon.h"
#include "platform/window/asset_paths.h"

namespace solvane::ui {
namespace {

TEST(SvgIcon, PathCommandsAbsoluteAndRelative) {
    std::string error;
    // Z puts the pen back at 10,10, so m5 5 starts the second contour at 15,15. The third has its
    // start plus three points for each curve, seven in all.
    const auto path = parse_svg_path("M10 10 h20 v20 H10 Z m5 5 l5 0 l0 5 z M0 0 C1 1 2 2 3 3 q1 1 2 0", error);
    ASSERT_TRUE(path) << error;
    ASSERT_EQ(path->contours.size(), 3u);
    EXPECT_EQ(path->contours[0].size(), 4u);
    EXPECT_EQ(path->contours[1][0].at, glm::vec2(15, 15));  // relative to where the first contour closed
    EXPECT_EQ(path->contours[1][2].at, glm::vec2(20, 20));
    ASSERT_EQ(path->contours[2].size(), 7u);  // a cubic, then a quadratic raised to a cubic
    EXPECT_TRUE(path->contours[2][1].control);
    EXPECT_EQ(path->contours[2][6].at, glm::vec2(5, 3));
}

TEST(SvgIcon, DamagedDataIsAClearError) {
    for (const char* d : {"M10", "X 1 2", "5 5", "M1 2 L3 nan"}) {
        SCOPED_TRACE(d);
        std::string error;
        EXPECT_FALSE(parse_svg_path(d, error));
        EXPECT_NE(error.find("path"), std::string::npos);
    }
    std::string error;
    // A view box without width, a fill given by colour name and a missing file are refused too.
    EXPECT_FALSE(parse_svg("<svg viewBox=\"0 0 0 10\"><path d=\"M0 0 L1 1\"/></svg>", error));
    EXPECT_FALSE(parse_svg("<svg viewBox=\"0 0 10 10\"><path fill=\"blue\" d=\"M0 0 L1 1\"/></svg>", error));
    EXPECT_FALSE(load_svg_icon("/nonexistent/heart.svg", 10, 10, error));
}

TEST(SvgIcon, TheHeartFillsItsMiddleAndLeavesItsCornersClear) {
    const std::string path = asset_path("solvane_heart.svg");
    ASSERT_FALSE(path.empty());
    std::string error;
    const auto heart = load_svg_icon(path, 64, 64, error);
    ASSERT_TRUE(heart) << error;
    // A pixel is four bytes with alpha last, and rows count from the top.
    auto alpha = [&](int x, int y) { return heart->pixels[(std::size_t(y) * 64 + std::size_t(x)) * 4 + 3]; };
    EXPECT_EQ(alpha(1, 62), 0);
    EXPECT_EQ(alpha(62, 62), 0);
    EXPECT_EQ(alpha(32, 1), 0);  // the notch between the lobes
    EXPECT_EQ(alpha(32, 40), 255);
    EXPECT_EQ(alpha(20, 20), 255);
}

}  // namespace
}  // namespace solvane::ui
