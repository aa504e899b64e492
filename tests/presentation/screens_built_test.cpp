// The board, account, hero, shop and settings screens as built on the kit: what a player can
// see and press, on the real widget tree without a display.
#include <gtest/gtest.h>

#include "hud_fixture.h"
#include "infrastructure/profile_test_support.h"
#include "platform/ui/slider.h"
#include "presentation/screens/tovrin_screens.h"
#include "support/fakes.h"

namespace solvane {
namespace {

// Every test starts with a fresh profile and a set of screens built on the base fixture's hud. The
// client is made on demand by online() from http, world.files, clock and random, so it is declared
// after them and is destroyed before them.
class BuiltScreens : public testing::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // Leaving the base SetUp early does not leave this one, so a missing hud has to be checked
        // here before it is dereferenced.
        if (!hud) return;
        // The flag is what keeps the hitbox switch on the settings page; NoHitboxSwitchInARelease
        // builds a second set with false.
        screens = std::make_unique<TovrinScreens>(*hud, true);
        profile = world.open();
    }
    // Each call replaces the client and destroys the one before, so a reference from an earlier
    // call must not be used afterwards. Without the settings the client counts as having no
    // backend.
    SolvaneOnline& online(bool configured = true) {
        ProjectSettings settings;
        if (configured) {
            settings.set("online/base_url", "https://api.solvane.test");
            settings.set("online/publishable_key", "sv_publishable_abcdefghijklmnop");
            settings.set("online/registration_enabled", "true");
        }
        client = std::make_unique<SolvaneOnline>(settings, http, world.files, clock, random, testing::FOLDER);
        return *client;
    }
    // An empty runner_id stages a member who has no ID yet. The alias is what the account page
    // then puts in its name field.
    void sign_in(SolvaneOnline& o, const std::string& runner_id = "SV-ABCDEFGHIJK2") {
        SolvaneOnline::Staged member;
        member.account_id = "0b7c4c2e-6f1e-4a55-9d51-3c2f0e8a9b11";
        member.signed_in = true;
        member.runner_id = runner_id;
        member.alias = "Ravu K";
        o.stage(member);
    }
    // The configured client holding these lists on the standard tab and, when given, the other.
    void show_boards(SolvaneOnline& o, BoardPlaces standard, std::optional<BoardPlaces> assisted = std::nullopt) {
        SolvaneOnline::Staged held;
        held.board.places = std::move(standard);
        held.other_board = std::move(assisted);
        o.stage(held);
    }
    // Every control of the overlay with this text, depth first.
    template <class T>
    std::vector<T*> all(ui::Control& from) {
        // A control comes before its children and siblings keep their order, so index 0 is the
        // first match from the top of the tree. The cast accepts classes derived from T as well,
        // and the starting control itself can be a match.
        std::vector<T*> found;
        if (auto* t = dynamic_cast<T*>(&from)) found.push_back(t);
        for (const auto& c : from.children())
            for (T* t : all<T>(*c)) found.push_back(t);
        return found;
    }
    // Neither visibility nor opacity is looked at, so the text of a hidden label is in the list
    // too. Tests about hiding have to ask the control itself.
    std::vector<std::string> texts() {
        std::vector<std::string> shown;
        for (ui::Label* l : all<ui::Label>(*hud->menu())) shown.push_back(l->text());
        for (ui::Button* b : all<ui::Button>(*hud->menu())) shown.push_back(b->text());
        return shown;
    }
    bool shows(const std::string& text) {
        const std::vector<std::string> shown = texts();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
    // Null means either that no control has this name or that it is not a T, since the cast turns
    // both into null.
    template <class T = ui::Button>
    T* in_menu(const std::string& name) { return dynamic_cast<T*>(hud->menu()->find(name)); }
    ui::Button* button(const std::string& action) { return in_menu(action); }

    testing::ProfileWorld world;
    testing::FakeHttp http;
    testing::FakeClock clock;
    testing::CountingRandom random;
    std::unique_ptr<TovrinProfile> profile;
    std::unique_ptr<SolvaneOnline> client;
    std::unique_ptr<TovrinScreens> screens;
};

// Scores fall by one per place: entries(3) gives 900, 899 and 898 for Runner 1 to Runner 3. Each
// place is an optional row, which lets a test empty one.
BoardPlaces entries(int count) {
    BoardPlaces places;
    for (int i = 0; i < count; ++i) places.push_back(BoardRow{"Runner " + std::to_string(i + 1), 900 - i, {}});
    return places;
}

TEST_F(BuiltScreens, TheBoardShowsTenTilesAndTheChallengerInGreen) {
    SolvaneOnline& o = online();
    BoardPlaces places = entries(12);
    places[1].reset();  // an entry that could not be shown
    places[3]->alias = "Kito";
    show_boards(o, places);
    ui::ScrollList* standings = screens->leaderboard(*profile, o, false, "Kito");
    lay_out();
    ASSERT_NE(standings, nullptr);
    const std::vector<ui::Panel*> tiles = all<ui::Panel>(*standings);
    // The screen takes the first ten of the twelve places, and the emptied second one gets no
    // tile, which leaves nine. Tiles therefore run 1, 3, 4 and so on, and tiles[2] is place 4, the
    // one renamed to Kito.
    ASSERT_EQ(tiles.size(), 9u);
    EXPECT_EQ(tiles[2]->style.border_color, Color::hex(0x00e639));
    EXPECT_EQ(tiles[0]->style.border_color, TovrinHud::GOLD.darkened(0.3f));
    EXPECT_TRUE(shows("Standard runs · Saved rankings"));
    EXPECT_TRUE(shows("⚑  Challenge from Kito"));
    EXPECT_TRUE(shows("★ 3"));
    EXPECT_FALSE(shows("★ 2"));  // the damaged second entry keeps its place
    for (ui::Panel* tile : tiles) EXPECT_GE(tile->rect.h, 62.0f);
    // Nothing has called choose_board(), so the standard tab is the chosen one and carries the
    // green fill.
    EXPECT_TRUE(button("ranked_standard")->styles[0].fill == TovrinHud::GREEN);
}

TEST_F(BuiltScreens, TheSwipeHintShowsOnlyWhileTheListOverflows) {
    SolvaneOnline& o = online();
    // The hint stays in the tree at opacity 0 when it is not needed. Returning -1 for a missing
    // label keeps that case apart from a hidden one.
    const auto hint_opacity = [&] {
        for (ui::Label* l : all<ui::Label>(*hud->menu()))
            if (l->text() == "Scroll to browse") return l->opacity;  // a desktop names no swipe
        return -1.0f;
    };
    resize(720, 1000);  // upright and short: ten tiles overflow
    show_boards(o, entries(2));
    screens->leaderboard(*profile, o);
    lay_out();
    EXPECT_EQ(hint_opacity(), 0.0f);
    show_boards(o, entries(10));
    screens->leaderboard(*profile, o);
    lay_out();
    EXPECT_EQ(hint_opacity(), 1.0f);
    // Room to spare once the screen is tall.
    resize(1080, 2340);
    // The screen is not built again after this resize, so the hint has to follow the new layout by
    // itself.
    lay_out();
    EXPECT_EQ(hint_opacity(), 0.0f);
}

// Scroll positions are kept per list key, and the key ends in the chosen board, so the two tabs
// must not share one. Both boards get ten entries because a list that fits has nothing to scroll.
TEST_F(BuiltScreens, EachTabReopensWhereItWasLeft) {
    SolvaneOnline& o = online();
    show_boards(o, entries(10), entries(10));
    resize(720, 1000);  // upright and short: ten tiles overflow
    ui::ScrollList* standings = screens->leaderboard(*profile, o);
    lay_out();
    // The list must be able to scroll past 100, or the position set next would not be reachable
    // and the later check would mean nothing.
    ASSERT_GT(standings->max_scroll(), 100.0f);
    standings->set_scroll(100);
    o.choose_board(true);
    // Building the screen again makes a new list, so the pointer is taken afresh each time.
    standings = screens->leaderboard(*profile, o);
    hud->frame(0.016);
    lay_out();
    EXPECT_EQ(standings->key, "leaderboard/true");
    EXPECT_EQ(standings->scroll(), 0.0f);
    // A position other than 100 shows whether one tab's place has leaked into the other.
    standings->set_scroll(40);
    o.choose_board(false);
    standings = screens->leaderboard(*profile, o);
    hud->frame(0.016);
    lay_out();
    EXPECT_EQ(standings->scroll(), 100.0f);
    o.choose_board(true);
    standings = screens->leaderboard(*profile, o);
    hud->frame(0.016);
    lay_out();
    EXPECT_EQ(standings->scroll(), 40.0f);
}

TEST_F(BuiltScreens, TheAgeBoxGatesSignUp) {
    SolvaneOnline& o = online();
    // The second argument asks for the sign-up page. A field that the page does not have comes
    // back as null in the form, as the email does here.
    const AccountForm form = screens->account(o, true, "Ravu");
    ASSERT_NE(form.adult, nullptr);
    ASSERT_NE(form.player_name, nullptr);
    EXPECT_EQ(form.email, nullptr);
    EXPECT_EQ(form.player_name->text(), "Ravu");
    ui::Button* submit = button("authenticate");
    // Greyed out, the button says why under it, and only while it is.
    const auto reason = [&] { return in_menu<ui::Label>(TovrinScreens::REASON_PREFIX + "authenticate"); };
    // The reason label stays in the tree while hidden, so it must be found in both states and
    // visible() tells them apart.
    ASSERT_NE(reason(), nullptr);
    EXPECT_TRUE(submit->disabled);
    EXPECT_TRUE(reason()->visible());
    EXPECT_EQ(reason()->text(), "Tick “I’m 18 or older” first");
    form.adult->toggle();
    EXPECT_FALSE(submit->disabled);
    EXPECT_FALSE(reason()->visible());
    // Clearing the tick again has to close the gate, not only setting it open it.
    form.adult->toggle();
    EXPECT_TRUE(submit->disabled);
    EXPECT_TRUE(reason()->visible());
    EXPECT_TRUE(form.password->secret);
    ui::CheckBox* show = in_menu<ui::CheckBox>("Show password");
    ASSERT_NE(show, nullptr);
    show->toggle();
    EXPECT_FALSE(form.password->secret);
}

TEST_F(BuiltScreens, EnterInAFieldSendsTheFormOnlyWhenItsButtonIsEnabled) {
    AppEvent enter;
    enter.type = AppEvent::Type::KEY_DOWN;
    enter.key = Key::ENTER;
    SolvaneOnline& o = online();
    AccountForm form = screens->account(o, false);
    // The key goes straight to each field, without focus or a tap, and each field sends the action
    // of the form's button once.
    for (ui::TextField* field : {form.email, form.password}) field->key(enter);
    EXPECT_EQ(actions, (std::vector<std::string>{"authenticate", "authenticate"}));
    actions.clear();
    // A new page brings new fields, so the form is replaced before any of its pointers are used
    // again.
    form = screens->account(o, true);
    form.password->key(enter);  // the age box is not ticked yet
    EXPECT_TRUE(actions.empty());
    form.adult->toggle();
    form.player_name->key(enter);
    EXPECT_EQ(actions, (std::vector<std::string>{"authenticate"}));
    actions.clear();
    sign_in(o);
    // For a signed-in member the same call builds the page with the name field, where Enter sends
    // save_player_name instead.
    form = screens->account(o, false);
    form.player_name->key(enter);
    EXPECT_EQ(actions, (std::vector<std::string>{"save_player_name"}));
}

TEST_F(BuiltScreens, AccountScreenWithoutABackend) {
    const AccountForm form = screens->account(online(false), false);
    std::vector<std::string> buttons;
    for (ui::Button* b : all<ui::Button>(*hud->menu())) buttons.push_back(b->text());
    // The whole list is compared in order, so an extra sign-in button would fail the test as
    // surely as a missing one.
    EXPECT_EQ(buttons, (std::vector<std::string>{"Play as guest", "Back to leaderboard"}));
    EXPECT_TRUE(shows("Online accounts are unavailable. Guest play is ready."));
    EXPECT_EQ(form.password, nullptr);
}

TEST_F(BuiltScreens, SignedInPageShowsTheRunnerIdOnlyWhenThereIsOne) {
    SolvaneOnline& o = online();
    sign_in(o);
    const AccountForm form = screens->account(o, false);
    EXPECT_TRUE(shows("SV-ABCDEFGHIJK2"));
    EXPECT_NE(button("copy_runner_id"), nullptr);
    EXPECT_EQ(form.player_name->text(), "Ravu K");
    // With the ID gone the copy button and the heading must both go, so that no empty row is left
    // behind.
    sign_in(o, "");
    screens->account(o, false);
    EXPECT_EQ(button("copy_runner_id"), nullptr);
    EXPECT_FALSE(shows("Runner ID"));
}

TEST_F(BuiltScreens, NoHitboxSwitchInARelease) {
    // Both sets of screens draw on the same hud and get the same arguments, so only the
    // constructor flag can account for the difference.
    TovrinScreens release(*hud, false);
    release.settings(*profile, true, "");
    EXPECT_EQ(button("debug"), nullptr);
    screens->settings(*profile, true, "");
    EXPECT_NE(button("debug"), nullptr);
}

TEST_F(BuiltScreens, ASliderAt35Shows35PercentAndReportsItsKey) {
    std::vector<std::pair<std::string, double>> levels;
    screens->audio_settings(profile->preferences(), [&](const std::string& key, double level) {
        levels.emplace_back(key, level);
    });
    const std::vector<ui::Slider*> sliders = all<ui::Slider>(*hud->menu());
    ASSERT_EQ(sliders.size(), 3u);
    EXPECT_TRUE(levels.empty());  // opening the screen reports nothing
    EXPECT_TRUE(shows("55%"));
    sliders[0]->set_value(35);
    EXPECT_TRUE(shows("35%"));
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].first, "music_volume");
    // The slider works in percent and the callback gets a fraction, so 35 arrives as 0.35.
    EXPECT_DOUBLE_EQ(levels[0].second, 0.35);
    sliders[0]->set_value(37);  // steps of 5
    // 37 snaps back to 35. Only the last report is checked, so the test holds whether or not the
    // unchanged value is reported again.
    EXPECT_DOUBLE_EQ(levels.back().second, 0.35);
}

TEST_F(BuiltScreens, ShopShowsWalletPageAndPrices) {
    // The index counts from 0 and the page from 1, so hero 6 is on page 7 of 8. An empty wallet
    // disables the water button but leaves the purchase price on show.
    screens->hero_shop(*profile, 6);
    EXPECT_TRUE(shows("Hero Shop"));
    EXPECT_TRUE(shows("7 / 8"));
    EXPECT_TRUE(shows("◆  0 water"));
    EXPECT_TRUE(shows("Buy now · $14.99 USD"));
    EXPECT_TRUE(button("shop_unlock")->disabled);
    // Hero 5 is not sold for water, so the lineup has no unlock button for it at all, not even a
    // disabled one.
    screens->heroes(*profile, 5, "");
    EXPECT_TRUE(shows("‹  Dalune"));
    EXPECT_TRUE(shows("Veska  ›"));
    EXPECT_EQ(button("hero_unlock"), nullptr);
}

}  // namespace
}  // namespace solvane
