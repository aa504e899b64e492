// The click a button makes is the one it was built with: moving between screens sounds unlike a
// button, and a few actions answer with a sound of their own.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "content/heroes.h"
#include "hud_fixture.h"
#include "infrastructure/profile_test_support.h"
#include "presentation/screens/tovrin_screens.h"

namespace solvane {
namespace {

class ButtonClicks : public testing::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        if (!hud) return;
        hud->on_action([this](const std::string& id, ClickSound click) {
            pressed = id;
            click_heard = click;
        });
        screens = std::make_unique<TovrinScreens>(*hud, true);
        profile = world.open();
    }
    // What pressing the built button of `action` raised; none when no such button was built.
    std::optional<ClickSound> click_of(const std::string& action) {
        auto* button = find<ui::Button>(action);
        if (!button) return std::nullopt;
        pressed.clear();
        button->on_press();  // greyed-out buttons carry their sound too
        EXPECT_EQ(pressed, action);
        return click_heard;
    }

    testing::ProfileWorld world;
    std::unique_ptr<TovrinProfile> profile;
    std::unique_ptr<TovrinScreens> screens;
    std::string pressed;
    ClickSound click_heard = ClickSound::BUTTON;
};

TEST_F(ButtonClicks, NavigationActionsSoundUnlikeButtonsAndSomeChooseTheirOwn) {
    const std::function<void()> home = [&] { hud->show_home(*profile, TovrinHeroes::lookup("ravu")); };
    const std::function<void()> lineup = [&] { screens->heroes(*profile, 6, ""); };  // the timebreaker, for water
    const std::function<void()> settings = [&] { screens->settings(*profile, true, ""); };
    const std::function<void()> audio = [&] {
        screens->audio_settings(profile->preferences(), [](const std::string&, double) {});
    };
    const std::function<void()> credits = [&] { screens->audio_credits("Music by us"); };
    const std::function<void()> choice = [&] { screens->mission(*profile, ""); };
    struct Case { const std::function<void()>* build; const char* action; ClickSound click; };
    using C = ClickSound;
    for (const Case& c : {Case{&home, "heroes", C::NAVIGATE}, {&home, "shop", C::NAVIGATE},
                          {&home, "settings", C::NAVIGATE}, {&home, "mission", C::BUTTON}, {&home, "play", C::BUTTON},
                          {&home, "join_home", C::BUTTON}, {&lineup, "hero_previous", C::NAVIGATE},
                          {&lineup, "hero_next", C::NAVIGATE}, {&lineup, "hero_unlock", C::OWN},
                          {&lineup, "home", C::BUTTON}, {&settings, "audio_settings", C::NAVIGATE},
                          {&settings, "back_settings", C::NAVIGATE}, {&settings, "option/haptics", C::BUTTON},
                          {&audio, "audio_credits", C::NAVIGATE}, {&audio, "audio_back", C::NAVIGATE},
                          {&credits, "audio_settings", C::NAVIGATE}, {&choice, "choice_accept", C::BUTTON},
                          {&choice, "choice_refuse", C::OWN}, {&choice, "choice_leave", C::OWN}}) {
        SCOPED_TRACE(c.action);
        (*c.build)();
        EXPECT_EQ(click_of(c.action), c.click);
    }
    EXPECT_EQ(click_cue(C::NAVIGATE), "navigate");
    EXPECT_EQ(click_cue(C::BUTTON), "button");
    EXPECT_EQ(click_cue(C::OWN), "");
}

// The back key presses the screen's own Back button, so it sounds as a tap on it does.
TEST_F(ButtonClicks, BackPressesTheShownBackButtonWithItsClick) {
    struct Case { std::function<void()> build; const char* back; };
    const Case cases[] = {
        {[&] { screens->settings(*profile, true, ""); }, "back_settings"},
        {[&] { screens->audio_settings(profile->preferences(), [](const std::string&, double) {}); }, "audio_back"},
        {[&] { screens->audio_credits("Music by us"); }, "audio_settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        c.build();
        pressed.clear();
        click_heard = ClickSound::BUTTON;
        EXPECT_TRUE(hud->press_shown(c.back));
        EXPECT_EQ(pressed, c.back);
        EXPECT_EQ(click_heard, ClickSound::NAVIGATE);
    }
    pressed.clear();
    EXPECT_FALSE(hud->press_shown("shop_back"));  // not on the credits screen
    EXPECT_EQ(pressed, "");
}

}  // namespace
}  // namespace solvane
