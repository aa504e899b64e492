/*
 * Checks the hero catalogue through its lookup, its prices and the optional parts of each figure.
 * The tests rest on the order of ALL, since they name heroes by index, so a hero added anywhere
 * but at the end shifts them.
 */
#include <gtest/gtest.h>

#include "content/heroes.h"

namespace solvane {
namespace {

TEST(Heroes, LookupFallsBackToTheFirstHero) {
    struct Case { const char* id; std::size_t index; };
    for (const Case& c : {Case{"ravu", 0}, {"lirae", 7}, {"veska", 6}, {"guardian", 5}, {"", 0},
                          {"nobody", 0}, {"Lirae", 0}}) {
        // Addresses are compared, so lookup must hand out the catalogue entry itself. Ids are
        // case-sensitive: "Lirae" falls back to index 0.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(&TovrinHeroes::lookup(c.id), &TovrinHeroes::ALL[c.index]);
    }
}

TEST(Heroes, OnlyTheStartersAreFreeAndOnlyThePricedOnesAreSold) {
    for (const TovrinHero& hero : TovrinHeroes::ALL) {
        SCOPED_TRACE(std::string(hero.id));
        const bool starter = hero.id == "ravu" || hero.id == "kito_lan";
        EXPECT_EQ(hero.price == 0, starter);
        EXPECT_EQ(hero.usd.empty(), starter);
    }
    EXPECT_EQ(TovrinHeroes::lookup("guardian").price, -1);
}

TEST(Heroes, DollarPriceText) {
    EXPECT_EQ(TovrinHeroes::usd_price(TovrinHeroes::ALL[2]), "$2.99 USD");
    EXPECT_EQ(TovrinHeroes::usd_price(TovrinHeroes::lookup("lirae")), "$19.99 USD");
}

TEST(Heroes, FiguresWithoutOutfitOrSecondColours) {
    for (std::size_t i = 0; i < TovrinHeroes::ALL.size(); ++i) {
        const TovrinHero& hero = TovrinHeroes::ALL[i];
        SCOPED_TRACE(i);
        // The two limits differ by one: index 5 has no outfit yet still has pants and skin
        // colours, while 6 and later have neither.
        EXPECT_EQ(hero.outfit == 0, i >= 5);
        EXPECT_EQ(hero.pants.has_value(), i < 6);
        EXPECT_EQ(hero.skin.has_value(), i < 6);
    }
}

}  // namespace
}  // namespace solvane
