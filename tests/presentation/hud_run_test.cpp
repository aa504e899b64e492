/*
 * Checks what the player sees during a run: the column of encounter cards, the power badge, the
 * live readouts and which spots take a touch. Each test changes the runner or adds a card, pushes
 * that into the HUD, and reads the result straight from the controls in run_controls(). Cards age
 * only through hud->frame(), so the tests choose the passing seconds themselves. Runner values
 * reach the controls only when values() is called, so it must follow every change to the runner.
 */
#include <gtest/gtest.h>

#include "content/road_items.h"
#include "hud_fixture.h"
#include "presentation/road/power_art.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;

// The runner belongs to the fixture, so each test starts with a fresh one and may edit its fields
// freely.
struct HudRun : testing::HudFixture {
    TovrinRunner runner{7, TovrinItems::looks()};

    void SetUp() override {
        HudFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the lines below would still run, perhaps on a HUD that was not built.
        if (IsSkipped() || HasFatalFailure()) return;
        hud->show_hud(true);
        runner.distance = 321.7;
    }
    // Reads the item names in display order, topmost card first. It relies on the card layout: the
    // first child is a column whose first child is the name label.
    std::vector<std::string> card_items() const {
        std::vector<std::string> items;
        for (auto& card : hud->run_controls().encounters->children()) {
            auto* column = card->children()[0].get();
            items.push_back(dynamic_cast<ui::Label*>(column->children()[0].get())->text());
        }
        return items;
    }
    void values() { hud->hud_values(runner, 3, "tip", ""); }
};

TEST_F(HudRun, ATwoCardColumnDropsTheOlderAndShowsTheNewestOnTop) {
    hud->show_encounter("Water", "+1 water", TovrinArt::AQUA);
    hud->show_encounter("Vape", "hazy vision", TovrinArt::ALERT);
    hud->show_encounter("Apple", "+10", TovrinArt::LIME);
    EXPECT_EQ(card_items(), (std::vector<std::string>{"Apple", "Vape"}));
    auto* newest = dynamic_cast<ui::Panel*>(hud->run_controls().encounters->children()[0].get());
    EXPECT_EQ(newest->style.border_color, TovrinArt::LIME.darkened(0.2f));
    EXPECT_EQ(newest->style.border.right, 3.0f);
}

TEST_F(HudRun, ACardHoldsThenFadesAndGoes) {
    hud->show_encounter("Water", "+1 water", TovrinArt::AQUA);
    ui::Control* card = hud->run_controls().encounters->children()[0].get();
    struct Step { double seconds; float opacity; std::size_t cards; };
    // The steps add up: 2.0 s is still fully opaque, 2.17 s is about half faded, and at 2.30 s the
    // card is gone.
    for (const Step& s : {Step{2.0, 1.0f, 1}, {0.05 + 0.12, 0.5f, 1}, {0.13, 0.0f, 0}}) {
        hud->frame(s.seconds);
        EXPECT_EQ(hud->run_controls().encounters->children().size(), s.cards);
        // The card pointer is not owned here, so it may be read only while the column still holds
        // the card.
        if (s.cards) {
            EXPECT_NEAR(card->opacity, s.opacity, 0.02f);
        }
    }
}

TEST_F(HudRun, HidingTheHudRemovesEveryCardEvenAFadingOne) {
    hud->show_encounter("Water", "+1 water", TovrinArt::AQUA);
    // At 2.1 s the first card has passed its hold, so hiding has to deal with one fading card and
    // one fresh one.
    hud->frame(2.1);
    hud->show_encounter("Beer", "−40", TovrinArt::ALERT);
    hud->show_hud(false);
    EXPECT_TRUE(hud->run_controls().encounters->children().empty());
    hud->frame(1.0);  // the ended card's tween went with it
    EXPECT_FALSE(hud->run_controls().top->visible());
}

TEST_F(HudRun, PowerBadgeCountsMetresUpAndRestylesOnlyForANewKind) {
    runner.power_kind = Kind::MAGNET;
    runner.power_end = runner.distance + 12.3;
    values();
    EXPECT_TRUE(hud->run_controls().power_badge->visible());
    // The text rounds the remaining 12.3 m up to 13, while the bar keeps the exact distance.
    EXPECT_EQ(hud->run_controls().power_text->text(), "Water Magnet   ·   13 m");
    EXPECT_NEAR(hud->run_controls().power_bar->value(), 12.3f, 1e-4f);
    EXPECT_EQ(hud->run_controls().power_bar->maximum, 75.0f);
    const Color magnet = TovrinPowerArt::tint(Kind::MAGNET);
    EXPECT_EQ(hud->run_controls().power_badge->style.border_color, magnet);
    // The same kind again keeps the colours even after a change by hand; another kind restyles.
    hud->run_controls().power_badge->style.border_color = Color::hex(0x123456);
    runner.power_end = runner.distance + 30.0;
    values();
    EXPECT_EQ(hud->run_controls().power_badge->style.border_color, Color::hex(0x123456));
    runner.power_kind = Kind::BOUNCE;
    values();
    EXPECT_EQ(hud->run_controls().power_badge->style.border_color, TovrinPowerArt::tint(Kind::BOUNCE));
    EXPECT_EQ(hud->run_controls().power_bar->maximum, 85.0f);
    EXPECT_EQ(hud->run_controls().power_bar->fill.fill, TovrinPowerArt::tint(Kind::BOUNCE));
    // An end that lies behind the runner's distance of 321.7 means no power is active, which hides
    // the badge.
    runner.power_end = 0.0;
    values();
    EXPECT_FALSE(hud->run_controls().power_badge->visible());
}

TEST_F(HudRun, FocusLineShowsTheJetsScoreOrTheFocus) {
    struct Case { Kind power; double haze; int focus; const char* line; };
    // Focus 5 alone gives ×1.25. The jetpack shows three times that, 3.75, under the word SCORE,
    // and haze brings the factor down to ×1.00.
    for (const Case& c : {Case{Kind::JETPACK, 0.0, 5, "SCORE   ×3.75"}, {Kind::WATER, 2.0, 5, "FOCUS   ×1.00"},
                          {Kind::MAGNET, 0.0, 5, "FOCUS   ×1.25"}}) {
        SCOPED_TRACE(c.line);
        runner.power_kind = c.power;
        runner.power_end = c.power == Kind::WATER ? 0.0 : runner.distance + 20.0;
        runner.haze_time = c.haze;
        runner.focus = c.focus;
        values();
        EXPECT_EQ(hud->run_controls().live_focus->text(), c.line);
        EXPECT_EQ(hud->run_controls().live_haze->visible(), c.haze > 0.0);
    }
    // The last case has no haze, so this text is left over from the case before it: the label is
    // hidden without being rewritten.
    EXPECT_EQ(hud->run_controls().live_haze->text(), "HAZY VISION  2.0 s");
    // Metres run are cut down, 321.7 to 321, unlike the power's remaining metres.
    EXPECT_EQ(hud->run_controls().live_meters->text(), "321 m");
    EXPECT_EQ(hud->run_controls().live_rewinds->text(), "3");
    EXPECT_EQ(hud->run_controls().tip->text(), "tip");
}

TEST_F(HudRun, OnlyThePauseButtonTakesATouch) {
    // The touch points come from the controls' rects, so the layout has to be done first.
    lay_out();
    EXPECT_TRUE(tap(hud->run_controls().pause_button->rect.centre()));
    EXPECT_EQ(actions, std::vector<std::string>{"pause"});
    EXPECT_FALSE(tap(hud->run_controls().live_score->rect.centre()));
    EXPECT_FALSE(tap({hud->tree().safe().w / 2.0f, hud->tree().safe().h / 2.0f}));
}

}  // namespace
}  // namespace solvane
