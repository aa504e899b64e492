#include "presentation/shell/click_sound.h"

#include <gtest/gtest.h>

namespace solvane {
namespace {

TEST(ClickSound, NavigationActionsSoundUnlikeButtonsAndSomeChooseTheirOwn) {
    struct Case { const char* action; const char* cue; };
    for (const Case& c : {Case{"heroes", "navigate"}, {"hero_previous", "navigate"}, {"hero_next", "navigate"},
                          {"shop", "navigate"}, {"leaderboard", "navigate"}, {"settings", "navigate"},
                          {"audio_settings", "navigate"}, {"audio_back", "navigate"}, {"audio_credits", "navigate"},
                          {"back_settings", "navigate"}, {"play", "button"}, {"option/haptics", "button"},
                          {"no_such_action", "button"}, {"hero_select", ""}, {"hero_unlock", ""},
                          {"choice_refuse", ""}, {"choice_leave", ""}, {"choice_accept", "button"}}) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(click_cue(c.action), c.cue);
    }
}

}  // namespace
}  // namespace solvane
