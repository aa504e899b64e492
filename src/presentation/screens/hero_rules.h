// What the hero lineup, the hero shop, the sales contact and the gear shop show for the
// hero being browsed and the player's wallet: headings, badges, the page counter and the
// buttons with their prices and whether they can be pressed.
#pragma once

#include "content/gear.h"
#include "content/heroes.h"
#include "presentation/screens/panel_view.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solvane {

// What the profile says about one hero.
struct HeroStanding {
    bool owned = false;
    bool selected = false;
    std::int64_t water = 0;
};

// The hero before or after an index, wrapping around the table.
std::size_t hero_neighbour(std::size_t index, int step);

std::string lineup_heading(std::size_t index, const HeroStanding& standing, const std::string& notice);
// "‹  Dalune" and "Guardian  ›": the neighbours' names, the guardian's shortened.
ScreenButton lineup_previous(std::size_t index);
ScreenButton lineup_next(std::size_t index);
// "Select hero" or "Unlock with water"; none for a hero water cannot unlock.
std::optional<ScreenButton> lineup_action(std::size_t index, const HeroStanding& standing);

std::string shop_page(std::size_t index);
// The equip or buy-now button, then the water unlock, as far as the hero has them.
std::vector<ScreenButton> shop_buttons(std::size_t index, const HeroStanding& standing);

// The contact screen's header and buttons; `sales_price` is the gold line under the header.
PanelView sales_view(const TovrinHero& hero, bool copied);
std::string sales_price(const TovrinHero& hero);
std::string sales_enquiry(const TovrinHero& hero);

ScreenButton gear_button(const TovrinGearItem& item, bool owned, std::int64_t water);
// `owned` tells whether the player has the gear item of that id.
template <class Owned>
PanelView gear_view(std::int64_t water, Owned&& owned, const std::string& notice) {
    PanelView view{"WATER SHOP", "Gear", std::to_string(water) + " water in your wallet", {}};
    if (!notice.empty()) view.text += "\n" + notice;
    for (const TovrinGearItem& item : TovrinGear::ITEMS) view.buttons.push_back(gear_button(item, owned(item.id), water));
    view.buttons.push_back({"Back to Hero Shop", "shop_back"});
    return view;
}

}  // namespace solvane
