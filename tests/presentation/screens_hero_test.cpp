/*
 * Checks the rules that decide the texts and buttons of the hero lineup, the hero shop, the sales
 * page and the gear shop, by calling them directly without a widget tree. Most tests run a table
 * of cases: a hero or item index and what the player owns and holds go in, and finished texts and
 * ScreenButton values come out. Buttons are compared whole, so a changed action, reason, accent or
 * click sound fails as well as a changed label. The cases sit on the edges, such as one water
 * short of a price and the exact price.
 */
#include <gtest/gtest.h>

#include "infrastructure/local_profile/profile.h"
#include "presentation/screens/hero_rules.h"

namespace solvane {
namespace {

// Positions in TovrinHeroes::ALL. LIRAE is the last of the eight, so with RAVU it covers the wrap
// at both ends.
constexpr std::size_t RAVU = 0, DALUNE = 4, GUARDIAN = 5, VESKA = 6, LIRAE = 7;

TEST(HeroRules, LineupHeadingAndButtons) {
    // A standing is written as owned, selected, water. An action of nullopt means that the lineup
    // shows no button for the hero.
    struct Case {
        std::size_t index; HeroStanding standing; const char* notice;
        const char* heading; std::optional<ScreenButton> action;
    };
    for (const Case& c : {
             Case{RAVU, {true, true, 0}, "", "The Trailblazer\nSelected", ScreenButton{"Select hero", "hero_select", true, true, "Already your hero", ButtonAccent::NONE, ClickSound::OWN}},
             {RAVU, {true, false, 0}, "Could not save your selection.",
              "The Trailblazer\nReady to play\nCould not save your selection.", ScreenButton{"Select hero", "hero_select", true, false, "", ButtonAccent::NONE, ClickSound::OWN}},
             {GUARDIAN, {false, false, 99999}, "", "The Neighbourhood Hero\nNot sold for water · ask in the Hero Shop", std::nullopt},
             {VESKA, {false, false, 8499}, "", "The Timebreaker\n8500 water to unlock  ·  You have 8499",
              ScreenButton{"Unlock with water", "hero_unlock", true, true, "1 more water needed", ButtonAccent::NONE, ClickSound::OWN}},
             {VESKA, {false, false, 8500}, "", "The Timebreaker\n8500 water to unlock  ·  You have 8500",
              ScreenButton{"Unlock with water", "hero_unlock", true, false, "", ButtonAccent::NONE, ClickSound::OWN}},
         }) {
        SCOPED_TRACE(c.heading);
        // The notice becomes a last line of its own, and an empty one adds no line break.
        EXPECT_EQ(lineup_heading(c.index, c.standing, c.notice), c.heading);
        // At 8499 water the button is disabled and names the gap, 8500 - 8499 = 1; at exactly 8500
        // it is enabled. The guardian gets no button even with 99999.
        EXPECT_EQ(lineup_action(c.index, c.standing), c.action);
    }
}

TEST(HeroRules, NeighboursWrapAndTheGuardianIsShortened) {
    struct Case { std::size_t index; const char* previous; const char* next; };
    for (const Case& c : {Case{GUARDIAN, "‹  Dalune", "Veska  ›"}, {DALUNE, "‹  Miruva", "Guardian  ›"},
                          {RAVU, "‹  Lirae", "Kito Lan  ›"}, {LIRAE, "‹  Veska", "Ravu  ›"},
                          {VESKA, "‹  Guardian", "Lirae  ›"}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(lineup_previous(c.index), (ScreenButton{c.previous, "hero_previous", false, false, "", ButtonAccent::NONE, ClickSound::NAVIGATE}));
        EXPECT_EQ(lineup_next(c.index), (ScreenButton{c.next, "hero_next", false, false, "", ButtonAccent::NONE, ClickSound::NAVIGATE}));
    }
    // The index is unsigned, so a step back from 0 has to wrap to 7 and must not run below zero.
    EXPECT_EQ(hero_neighbour(0, -1), 7u);
    EXPECT_EQ(hero_neighbour(7, 1), 0u);
}

TEST(HeroRules, ShopBadgesAndPages) {
    EXPECT_EQ(TovrinHeroes::ALL[GUARDIAN].badge, "★  SUPERHERO");
    EXPECT_EQ(TovrinHeroes::ALL[LIRAE].badge, "♛  THE CHESS CHAMPION");
    EXPECT_EQ(TovrinHeroes::ALL[VESKA].badge, "✦  LEGENDARY CHAMPION");
    EXPECT_EQ(TovrinHeroes::ALL[DALUNE].badge, "✦  RUNNER COLLECTION");
    // Pages count from 1 while the index counts from 0.
    EXPECT_EQ(shop_page(0), "1 / 8");
    EXPECT_EQ(shop_page(7), "8 / 8");
}

TEST(HeroRules, ShopButtonsAndPrices) {
    using Buttons = std::vector<ScreenButton>;
    // Button fields left out of a case take their defaults and are still compared, so an
    // unexpected reason or accent fails.
    struct Case { const char* name; std::size_t index; HeroStanding standing; Buttons buttons; };
    for (const Case& c : {
             Case{"veska short of water", VESKA, {false, false, 8499},
                  Buttons{{"Buy now · $14.99 USD", "buy_now", true, false, "", ButtonAccent::GOLD}, {"Unlock with 8500 water", "shop_unlock", false, true, "1 more water needed"}}},
             {"veska affordable", VESKA, {false, false, 9000},
              Buttons{{"Buy now · $14.99 USD", "buy_now", true, false, "", ButtonAccent::GOLD}, {"Unlock with 8500 water", "shop_unlock", false, false}}},
             {"guardian", GUARDIAN, {false, false, 99999}, Buttons{{"Buy now · $11.99 USD", "buy_now", true, false, "", ButtonAccent::GOLD}}},
             {"starter selected", RAVU, {true, true, 0}, Buttons{{"Equipped", "shop_equip", true, true}}},
             {"starter", 1, {true, false, 0}, Buttons{{"Equip hero", "shop_equip", true, false}}},
             {"owned veska", VESKA, {true, false, 0}, Buttons{{"Equip hero", "shop_equip", true, false}}},
         }) {
        SCOPED_TRACE(c.name);
        // Order counts: the purchase button comes before the water button and stays enabled when
        // water is short. Owning the hero replaces both with one equip button, which is disabled
        // once the hero is selected.
        EXPECT_EQ(shop_buttons(c.index, c.standing), c.buttons);
    }
}

TEST(HeroRules, SalesTexts) {
    const TovrinHero& veska = TovrinHeroes::ALL[VESKA];
    const PanelView view = sales_view(veska, false);
    EXPECT_EQ(view.kicker, "HERO SHOP");
    EXPECT_EQ(view.title, "Contact sales");
    EXPECT_EQ(view.text, "Ask a parent, guardian or teacher to contact the team that shared Solvane about Veska.");
    EXPECT_EQ(view.buttons, (std::vector<ScreenButton>{{"Copy enquiry", "sales_copy", true},
                                                       {"Back to Hero Shop", "shop_back"}}));
    // The flag changes only the label checked here, which tells the player that the enquiry has
    // been copied.
    EXPECT_EQ(sales_view(veska, true).buttons[0].text, "Enquiry copied");
    EXPECT_EQ(sales_price(veska), "Veska  ·  $14.99 USD");
    EXPECT_EQ(sales_enquiry(veska), "Hello, I’d like to ask about Veska ($14.99 USD) in Solvane for my school, team "
                                    "or event. Could you share more details?");
}

TEST(HeroRules, GearButtons) {
    // The wallet is checked against the price unless the item is owned: 350 water just buys the
    // sneakers, while the pack at 450 is 450 - 350 = 100 short. An owned item is disabled without
    // a reason, however much water there is.
    struct Case { std::size_t item; bool owned; std::int64_t water; ScreenButton button; };
    for (const Case& c : {
             Case{0, false, 350, {"Hydro Sneakers   ·   350 water", "gear/hydro_sneakers", false, false}},
             {1, false, 350, {"Explorer Pack   ·   450 water", "gear/explorer_pack", false, true, "100 more water needed"}},
             {0, true, 5000, {"Hydro Sneakers   ·   Owned", "gear/hydro_sneakers", false, true}},
             {1, false, 450, {"Explorer Pack   ·   450 water", "gear/explorer_pack", false, false}},
         }) {
        SCOPED_TRACE(c.button.text);
        EXPECT_EQ(gear_button(TovrinGear::ITEMS[c.item], c.owned, c.water), c.button);
    }
}

TEST(HeroRules, GearShopAt350WaterWithNoGear) {
    // Ownership is asked through a callback for each item, so no profile is needed here.
    const PanelView view = gear_view(350, [](std::string_view) { return false; }, "");
    EXPECT_EQ(view.text, "350 water in your wallet");
    // Two items and the way back. With 350 water only the first item can be bought.
    ASSERT_EQ(view.buttons.size(), 3u);
    EXPECT_FALSE(view.buttons[0].disabled);
    EXPECT_TRUE(view.buttons[1].disabled);
    EXPECT_EQ(view.buttons[2], (ScreenButton{"Back to Hero Shop", "shop_back"}));
    // A notice goes on a second line under the wallet; with none, the wallet line stands alone.
    EXPECT_EQ(gear_view(0, [](std::string_view) { return true; }, "Gear equipped.").text,
              "0 water in your wallet\nGear equipped.");
}

}  // namespace
}  // namespace solvane
