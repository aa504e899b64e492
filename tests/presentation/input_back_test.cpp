/*
 * Checks where the back key leads from each screen. back_step() is asked with a screen and two
 * flags, busy and saved, and answers with an action to raise, a return home, or nothing. The
 * answer depends on these three arguments alone, so one table covers it.
 */
#include <gtest/gtest.h>

#include "presentation/shell/input_back.h"

namespace solvane {
namespace {

// Results go home only once they are saved; unsaved they hold the player. Busy overrides the
// screen's own step: RUN pauses when idle but does nothing when busy, and ACCOUNT likewise loses
// its way to the leaderboard. From HOME there is no step further up.
TEST(InputBack, EachScreenGoesOneStepUp) {
    using K = BackStep::Kind;
    // The action is filled only for K::ACTION; the other kinds must leave it empty.
    struct Case { ScreenId screen; bool busy, saved; K kind; const char* action; };
    for (const Case& c : {Case{ScreenId::RUN, false, false, K::ACTION, "pause"},
                          {ScreenId::PAUSED, false, false, K::ACTION, "resume"},
                          {ScreenId::ACCOUNT, false, false, K::ACTION, "leaderboard"},
                          {ScreenId::SETTINGS, false, false, K::ACTION, "back_settings"},
                          {ScreenId::AUDIO_SETTINGS, false, false, K::ACTION, "audio_back"},
                          {ScreenId::AUDIO_CREDITS, false, false, K::ACTION, "audio_settings"},
                          {ScreenId::SALES, false, false, K::ACTION, "shop_back"},
                          {ScreenId::GEAR_SHOP, false, false, K::ACTION, "shop_back"},
                          {ScreenId::MISSION_BONUS, false, false, K::ACTION, "mission"},
                          {ScreenId::LEAVE_UNSAVED, false, false, K::ACTION, "leave_stay"},
                          {ScreenId::RESULTS, false, true, K::HOME, ""},
                          {ScreenId::LEADERBOARD, false, false, K::HOME, ""},
                          {ScreenId::HEROES, false, false, K::HOME, ""},
                          {ScreenId::SHOP, false, false, K::HOME, ""},
                          {ScreenId::MISSION, false, false, K::HOME, ""},
                          // Moments that wait for an answer keep the player where they are.
                          {ScreenId::RESULTS, false, false, K::NOTHING, ""},
                          {ScreenId::SECOND_CHANCE, false, true, K::NOTHING, ""},
                          {ScreenId::REWIND, false, true, K::NOTHING, ""},
                          {ScreenId::HOME, false, true, K::NOTHING, ""},
                          {ScreenId::ACCOUNT, true, true, K::NOTHING, ""},
                          {ScreenId::RUN, true, false, K::NOTHING, ""}}) {
        // Several screens appear more than once with different flags, so the trace names the flags
        // too.
        SCOPED_TRACE(testing::Message() << screen_name(c.screen) << (c.busy ? " busy" : "") << (c.saved ? " saved" : ""));
        const BackStep step = back_step(c.screen, c.busy, c.saved);
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.action, c.action);
    }
}

}  // namespace
}  // namespace solvane
