/*
 * Turns the hero table, a player's standing and the wallet into strings and button descriptions,
 * without touching the profile or the screen. The lineup and the shop page take a table index,
 * which may run past the end, while the sales texts and the gear button take the table entry
 * itself. Buttons carry an action id for the shell and a flag that disables them. What is offered
 * follows from ownership first and then from the price.
 */
#include "presentation/screens/hero_rules.h"


namespace solvane {

namespace {

// Wraps the index, so a position past the end still finds a hero. The reference points into the
// table itself, and the table must not be empty because its size is the divisor.
const TovrinHero& hero_at(std::size_t index) { return TovrinHeroes::ALL[index % TovrinHeroes::ALL.size()]; }

std::string short_name(const TovrinHero& hero) {
    return hero.id == "guardian" ? "Guardian" : std::string(hero.name);
}

}  // namespace

// Adding `count` after the first remainder is needed because C++ keeps the sign of a negative
// dividend. With 6 heroes, index 0 and step -1 give -1, then 5, the last hero; index 5 and step 1
// give 6, then 0.
std::size_t hero_neighbour(std::size_t index, int step) {
    const int count = static_cast<int>(TovrinHeroes::ALL.size());
    return static_cast<std::size_t>(((static_cast<int>(index % count) + step) % count + count) % count);
}

std::string lineup_heading(std::size_t index, const HeroStanding& standing, const std::string& notice) {
    const TovrinHero& hero = hero_at(index);
    std::string status;
    if (standing.owned) {
        status = standing.selected ? "Selected" : "Ready to play";
    } else if (hero.price < 0) {
        status = "Not sold for water · ask in the Hero Shop";
    } else {
        status = std::to_string(hero.price) + " water to unlock  ·  You have " + std::to_string(standing.water);
    }
    std::string heading = std::string(hero.role) + "\n" + status;
    if (!notice.empty()) heading += "\n" + notice;
    return heading;
}

ScreenButton lineup_previous(std::size_t index) {
    return {"‹  " + short_name(hero_at(hero_neighbour(index, -1))), "hero_previous", false, false, "",
            ButtonAccent::NONE, ClickSound::NAVIGATE};
}

ScreenButton lineup_next(std::size_t index) {
    return {short_name(hero_at(hero_neighbour(index, 1))) + "  ›", "hero_next", false, false, "",
            ButtonAccent::NONE, ClickSound::NAVIGATE};
}

// The unlock button stays visible but disabled while the wallet is short, with the shortfall as
// its note. A wallet equal to the price is enough: at price 50, 50 water enables it and 49 does
// not.
std::optional<ScreenButton> lineup_action(std::size_t index, const HeroStanding& standing) {
    const TovrinHero& hero = hero_at(index);
    if (standing.owned)
        return ScreenButton{"Select hero", "hero_select", true, standing.selected,
                            standing.selected ? "Already your hero" : "", ButtonAccent::NONE, ClickSound::OWN};
    if (hero.price > 0)
        return ScreenButton{"Unlock with water", "hero_unlock", true, standing.water < hero.price,
                            water_short_by(hero.price, standing.water), ButtonAccent::NONE, ClickSound::OWN};
    return std::nullopt;
}

std::string shop_page(std::size_t index) {
    // Counts from 1 for the reader: with 6 heroes, index 7 wraps to 1 and shows "2 / 6".
    return std::to_string(index % TovrinHeroes::ALL.size() + 1) + " / " + std::to_string(TovrinHeroes::ALL.size());
}

std::vector<ScreenButton> shop_buttons(std::size_t index, const HeroStanding& standing) {
    const TovrinHero& hero = hero_at(index);
    std::vector<ScreenButton> buttons;
    // An owned hero returns here, so neither way of buying is offered again.
    if (standing.owned) {
        buttons.push_back({standing.selected ? "Equipped" : "Equip hero", "shop_equip", true, standing.selected});
        return buttons;
    }
    if (!hero.usd.empty())
        buttons.push_back({"Buy now · " + TovrinHeroes::usd_price(hero), "buy_now", true, false, "", ButtonAccent::GOLD});
    if (hero.price > 0) {
        buttons.push_back({"Unlock with " + std::to_string(hero.price) + " water", "shop_unlock", false,
                           standing.water < hero.price, water_short_by(hero.price, standing.water)});
    }
    return buttons;
}

PanelView sales_view(const TovrinHero& hero, bool copied) {
    return {"HERO SHOP", "Contact sales",
            "Ask a parent, guardian or teacher to contact the team that shared Solvane about " + std::string(hero.name) +
                ".",
            {{copied ? "Enquiry copied" : "Copy enquiry", "sales_copy", true}, {"Back to Hero Shop", "shop_back"}}};
}

std::string sales_price(const TovrinHero& hero) {
    return std::string(hero.name) + "  ·  " + TovrinHeroes::usd_price(hero);
}

std::string sales_enquiry(const TovrinHero& hero) {
    return "Hello, I’d like to ask about " + std::string(hero.name) + " (" + TovrinHeroes::usd_price(hero) +
           ") in Solvane for my school, team or event. Could you share more details?";
}

// The id after "gear/" tells the press handler which item is meant. An owned item is disabled
// without a note, because "Owned" already stands in place of the price.
ScreenButton gear_button(const TovrinGearItem& item, bool owned, std::int64_t water) {
    const std::string price = owned ? "Owned" : std::to_string(item.price) + " water";
    return {std::string(item.name) + "   ·   " + price, "gear/" + std::string(item.id), false,
            owned || water < item.price, owned ? "" : water_short_by(item.price, water)};
}

}  // namespace solvane
