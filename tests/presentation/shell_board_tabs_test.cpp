#include <gtest/gtest.h>

#include "support/needs.h"
#include "support/shell_rig.h"

namespace solvane {
namespace {

using T = AppEvent::Type;
constexpr int WIDTH = 180, HEIGHT = 390;  // a narrow phone, where the board's summary wraps

// The leaderboard of a configured game with the real fonts, so that texts take the lines they
// take on a phone, and a server that answers when the test says.
class BoardTabs : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problems;
        ShellSetup setup;
        setup.hud_assets = TovrinHud::load_assets(problems);
        if (!setup.hud_assets.display_font || !setup.hud_assets.body_font) SOLVANE_MISSING(problems);
        rig.emplace(std::move(setup));
        rig->settings.set("online/base_url", "https://backend.example");
        rig->settings.set("online/publishable_key", "sv_publishable_test_0123456789abcdef");
        rig->restart();
        shell().viewport(WIDTH, HEIGHT);
        shell().hud.layer(WIDTH, HEIGHT);
    }
    TovrinShell& shell() { return *rig->shell; }
    void touch(T type, glm::vec2 at) {
        AppEvent e;
        e.type = type;
        e.pointer = 1;
        e.x = at.x;
        e.y = at.y;
        shell().handle(e);
    }
    std::optional<testing::ShellRig> rig;
};

// The board's first reply lands while the finger is on "With Rewind": the summary above the tabs
// grows by two lines and moves them down. The tap must still switch the tab, or the player, and
// the rewound run just synced, stay on the standard board for good.
TEST_F(BoardTabs, ATabPressedAsTheBoardArrivesStillSwitchesToIt) {
    shell().action("leaderboard");
    ASSERT_EQ(rig->http.calls.size(), 1u);
    const auto pressed_at = shell().control_centre("ranked_rewind", false);
    ASSERT_TRUE(pressed_at);
    touch(T::POINTER_DOWN, *pressed_at);
    rig->http.answer(200, "[]");  // the standard board: open, nobody on it yet
    const auto moved_to = shell().control_centre("ranked_rewind", false);
    ASSERT_TRUE(moved_to);
    ASSERT_GT(moved_to->y, pressed_at->y) << "the fixture no longer moves the tab under the finger";
    touch(T::POINTER_UP, *pressed_at);

    EXPECT_TRUE(rig->online->board_assisted());
    ASSERT_EQ(rig->http.calls.size(), 1u);
    EXPECT_NE(rig->http.calls.front().request.body.find("\"p_assisted\":true"), std::string::npos)
        << rig->http.calls.front().request.body;
}

}  // namespace
}  // namespace solvane
