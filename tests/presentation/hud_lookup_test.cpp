#include <gtest/gtest.h>

#include "hud_fixture.h"

namespace solvane {
namespace {

using HudLookup = testing::HudFixture;

TEST_F(HudLookup, AScriptFindsShownControlsByActionIdTextOrHint) {
    resize(1280, 720);
    hud->bottom_panel("", "Second Chance", "");
    hud->add_button("Use 1 stopwatch", "rewind", true);
    hud->add_button("End run", "end");
    hud->add_button("Sign out", "signout", false, true);  // greyed out while a reply is awaited
    find("end")->set_visible(false);
    lay_out();
    const float scale = hud->tree().scale();
    const glm::vec2 rewind = find("rewind")->rect.centre() * scale;
    struct Case { const char* target; bool by_text; std::optional<glm::vec2> at; };
    for (const Case& c : {Case{"rewind", false, rewind},
                          {"Use 1 stopwatch", true, rewind},
                          {"rewind", true, std::nullopt},       // an id is no text
                          {"Use 1 stopwatch", false, std::nullopt},
                          {"end", false, std::nullopt},          // hidden
                          {"End run", true, std::nullopt},
                          {"signout", false, std::nullopt},      // disabled
                          {"Sign out", true, std::nullopt},
                          {"play", false, std::nullopt}}) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(hud->control_centre(c.target, c.by_text), c.at);
    }
    EXPECT_TRUE(hud->control_centre("Second Chance", true));  // a label's text
    // Wide, the street reaches down beside the column; upright it ends at the panel's top.
    ASSERT_TRUE(hud->controls_top());
    EXPECT_FLOAT_EQ(*hud->controls_top(), 720.0f);
    resize(720, 1280);
    lay_out();
    ASSERT_TRUE(hud->controls_top());
    EXPECT_FLOAT_EQ(*hud->controls_top(), hud->menu_panel()->rect.y * hud->tree().scale());
    hud->clear();
    EXPECT_FALSE(hud->controls_top());  // no menu: nothing is known to be street
}

}  // namespace
}  // namespace solvane
