/*
 * Fills the home screen and the run HUD from a profile held in memory, then reads back the
 * controls, taps them and measures where they ended up. The profile reads its save when it is
 * opened, so a test that wants a damaged save writes the file first and opens the profile again.
 * Showing a screen only builds its controls; their rectangles come from the layout pass, which
 * therefore has to run before a tap or a measurement. Taps end up as names in the fixture's list
 * of actions.
 */
#include <gtest/gtest.h>

#include "content/heroes.h"
#include "content/road_items.h"
#include "hud_fixture.h"
#include "platform/files/memory_files.h"
#include "support/fakes.h"

namespace solvane {
namespace {

// The profile is declared after the files, clock and random source it is built on, so it is
// destroyed before them.
struct HudHome : testing::HudFixture {
    MemoryFiles files;
    testing::FakeClock clock;
    testing::CountingRandom random;
    std::unique_ptr<TovrinProfile> profile;

    void SetUp() override {
        HudFixture::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone. Without
        // this check the derived part would carry on with no HUD.
        if (IsSkipped() || HasFatalFailure()) return;
        open_profile();
    }
    // Replaces the profile with one loaded afresh from the same files, so it can be called again
    // after a test has changed them.
    void open_profile() {
        profile = std::make_unique<TovrinProfile>(files, random, clock, TovrinProfile::guest_path("/data"));
        profile->load_local();
    }
    // Describes the stack from top to bottom: a button by its action, a label by its words, and a
    // container as a plain row. An empty control shows up as a question mark, so a stray one
    // breaks the comparison.
    std::vector<std::string> stack_ids() const {
        std::vector<std::string> ids;
        for (auto& c : hud->stack()->children()) {
            if (auto* b = dynamic_cast<ui::Button*>(c.get())) ids.push_back(b->name);
            else if (auto* l = dynamic_cast<ui::Label*>(c.get())) ids.push_back(l->text());
            else ids.push_back(c->children().empty() ? "?" : "row");
        }
        return ids;
    }
};

TEST_F(HudHome, ButtonsFollowTheHeroAndTheUpdateFlag) {
    struct Case { const char* hero; bool update; std::vector<std::string> stack; };
    const std::vector<Case> cases{
        {"ravu", false, {"row", "play", "BECOME A SOLVANE", "Set your record. Challenge your friends.", "join_home", "row"}},
        {"veska", true, {"row", "play", "veska_practice", "BECOME A SOLVANE", "Set your record. Challenge your friends.",
                         "join_home", "get_update", "row"}}};
    // The HUD is kept between cases, so showing the home again must replace the old stack and not
    // add to it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        hud->show_home(*profile, TovrinHeroes::lookup(c.hero), c.update);
        EXPECT_EQ(stack_ids(), c.stack);  // an empty warning adds no line
    }
    auto* play = find<ui::Button>("play");
    EXPECT_EQ(play->font_size(), 33.0f);
    EXPECT_EQ(play->min_size.y, 66.0f);
    EXPECT_EQ(find<ui::Button>("join_home")->styles[0].fill, TovrinHud::GOLD);
}

TEST_F(HudHome, ADamagedSaveShowsItsWarningUnderThePlate) {
    // The text breaks off inside a string, so it cannot be read as JSON.
    files.write(TovrinProfile::guest_path("/data"), "{\"damaged", Files::Access::ORDINARY);
    open_profile();
    ASSERT_FALSE(profile->warning().empty());
    hud->show_home(*profile, TovrinHeroes::lookup("ravu"));
    // Index 0 is the row at the top, so the warning comes directly after it and pushes the play
    // button down.
    EXPECT_EQ(stack_ids()[1], profile->warning());
}

TEST_F(HudHome, ButtonsRaiseTheirActions) {
    // This hero together with the update flag gives the fullest home screen; with another hero or
    // no update, two of the names below would find no button.
    hud->show_home(*profile, TovrinHeroes::lookup("veska"), true);
    lay_out();
    for (const char* id : {"play", "veska_practice", "join_home", "get_update", "heroes", "mission", "shop", "settings"})
        tap(find(id)->rect.centre());
    // Comparing the whole list also shows that each tap raised one action and that none was raised
    // twice.
    EXPECT_EQ(actions, (std::vector<std::string>{"play", "veska_practice", "join_home", "get_update", "heroes",
                                                 "mission", "shop", "settings"}));
    EXPECT_FALSE(tap({hud->tree().safe().w / 2.0f, hud->tree().safe().h * 0.4f}));  // the street is the game's
}

// Every label and button inside its parent, the screen and clear of the notch; no two texts of a
// row or column overlapping.
void expect_tidy(const ui::Control& c, const ui::Rect& safe) {
    // A hidden control is skipped together with everything inside it, since its rectangle need not
    // mean anything.
    if (!c.visible()) return;
    const bool text = dynamic_cast<const ui::Label*>(&c) || dynamic_cast<const ui::Button*>(&c);
    if (text) {
        EXPECT_TRUE(safe.holds(c.rect)) << c.name << " at " << c.rect.x << "," << c.rect.y;
        if (c.parent()) {
            EXPECT_TRUE(c.parent()->rect.holds(c.rect)) << c.name;
        }
    }
    const bool laid_in_line = dynamic_cast<const ui::Row*>(&c) || dynamic_cast<const ui::Column*>(&c);
    // Neighbours are compared in pairs. Writing i + 1 < size, and not i < size - 1, keeps an empty
    // container from wrapping the unsigned size round to a huge number.
    for (std::size_t i = 0; laid_in_line && i + 1 < c.children().size(); ++i) {
        const ui::Rect& a = c.children()[i]->rect;
        const ui::Rect& b = c.children()[i + 1]->rect;
        if (!c.children()[i]->visible() || !c.children()[i + 1]->visible()) continue;
        // Being apart in one direction is enough, so the same test serves rows and columns. If a
        // ends at 100, b may begin at 98, but at 97 the limit is 99.5 and the pair fails.
        const bool apart = a.right() <= b.x + 0.5f || a.bottom() <= b.y + 2.5f;  // columns overlap by 2 at most
        EXPECT_TRUE(apart) << "children " << i << " and " << i + 1;
    }
    for (auto& child : c.children()) expect_tidy(*child, safe);
}

TEST_F(HudHome, HomeAndHudFitEverySizeClearOfTheNotch) {
    // The damaged save adds the warning line, and the hero and update flag used below add two
    // buttons, so the column is measured at its tallest.
    files.write(TovrinProfile::guest_path("/data"), "{\"damaged", Files::Access::ORDINARY);
    open_profile();
    TovrinRunner runner{7, TovrinItems::looks()};
    // A power, haze, two notices and a long tip are all present at once, so the run HUD is
    // measured when it is crowded.
    runner.power_kind = TovrinEncounter::Kind::MAGNET;
    runner.power_end = runner.distance + 40.0;
    runner.haze_time = 3.0;
    struct Size { int w, h; ui::Insets notch; };
    for (const Size& s : {Size{1080, 2340, {0, 90, 0, 40}}, {1280, 720, {}}, {2400, 1080, {90, 0, 0, 0}}}) {
        SCOPED_TRACE(s.w);
        resize(s.w, s.h, s.notch);
        hud->show_home(*profile, TovrinHeroes::lookup("veska"), true);
        lay_out();
        expect_tidy(*hud->menu(), hud->tree().safe());
        // The title block and the bottom column do not meet.
        EXPECT_LT(hud->menu()->children()[0]->rect.bottom(), hud->stack()->rect.y);
        // The check below walks the whole tree from its root, so the home screen has to be gone
        // first.
        hud->clear();
        hud->show_hud(true);
        hud->show_encounter("Vape", "−40 points · hazy vision", TovrinArt::ALERT);
        hud->show_encounter("Water", "+1 water", TovrinArt::AQUA);
        hud->hud_values(runner, 10, "Risky items cost points and cloud your vision. Stay clear!", "");
        lay_out();
        expect_tidy(hud->tree().root(), hud->tree().safe());
        EXPECT_LT(hud->run_controls().top->rect.bottom(), hud->run_controls().tip->rect.y);
        // Hides the run HUD again, so the next size starts with the home screen alone.
        hud->show_hud(false);
    }
}

}  // namespace
}  // namespace solvane
