#include <gtest/gtest.h>

#include "presentation/shell/input_back.h"

namespace solvane {
namespace {

TEST(InputBack, EachScreenGoesOneStepUp) {
    using K = BackStep::Kind;
    struct Case { const char* screen; bool busy, saved; K kind; const char* action; };
    for (const Case& c : {Case{"run", false, false, K::ACTION, "pause"},
                          {"paused", false, false, K::ACTION, "resume"},
                          {"account", false, false, K::ACTION, "leaderboard"},
                          {"settings", false, false, K::ACTION, "back_settings"},
                          {"audio_settings", false, false, K::ACTION, "audio_back"},
                          {"audio_credits", false, false, K::ACTION, "audio_settings"},
                          {"sales", false, false, K::ACTION, "shop_back"},
                          {"gear_shop", false, false, K::ACTION, "shop_back"},
                          {"mission_bonus", false, false, K::ACTION, "mission"},
                          {"leave_unsaved", false, false, K::ACTION, "leave_stay"},
                          {"results", false, true, K::HOME, ""},
                          {"leaderboard", false, false, K::HOME, ""},
                          {"heroes", false, false, K::HOME, ""},
                          {"shop", false, false, K::HOME, ""},
                          {"mission", false, false, K::HOME, ""},
                          // Moments that wait for an answer keep the player where they are.
                          {"results", false, false, K::NOTHING, ""},
                          {"second", false, true, K::NOTHING, ""},
                          {"rewind", false, true, K::NOTHING, ""},
                          {"home", false, true, K::NOTHING, ""},
                          {"account", true, true, K::NOTHING, ""},
                          {"run", true, false, K::NOTHING, ""}}) {
        SCOPED_TRACE(testing::Message() << c.screen << (c.busy ? " busy" : "") << (c.saved ? " saved" : ""));
        const BackStep step = back_step(c.screen, c.busy, c.saved);
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.action, c.action);
    }
}

}  // namespace
}  // namespace solvane
