// The eight playable heroes in their fixed order. The profile stores heroes only by id;
// everything a screen or a figure needs is looked up here by id or by index.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace solvane {

struct TovrinHero {
    std::string_view id;
    std::string_view name;
    std::string_view role;
    int outfit = 0;  // 1 to 3; 0 for the heroes that are not dressed as a human figure
    std::uint32_t coat = 0;  // 0xRRGGBB
    std::optional<std::uint32_t> pants;
    std::optional<std::uint32_t> skin;
    // 0 marks a starter, -1 a hero that water cannot unlock, anything above 0 the water price.
    int price = 0;
    std::string_view usd;  // decimal text without currency sign; empty on the starters
};

class TovrinHeroes {
public:
    static const std::array<TovrinHero, 8> ALL;
    static const std::array<std::string_view, 8> SHOP_BIOS;

    // The first record with that id, or ALL[0] for anything else, so a stale id still shows a hero.
    static const TovrinHero& lookup(std::string_view id);
    // "$2.99 USD"; only asked of records that carry a dollar price.
    static std::string usd_price(const TovrinHero& hero);
};

}  // namespace solvane
