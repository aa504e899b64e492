// The eight playable heroes in their fixed order, each with its look, its prices and what the
// shop says of it. The profile stores heroes only by id; everything a screen or a figure
// needs is looked up here by id or by index.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace solvane {

// How a hero stands in 3D: dressed on the shared human figure (`body` set), an authored
// figure of its own (`asset` set), or, with neither, built from art primitives (the guardian).
struct TovrinHeroLook {
    std::string_view body;  // "female" or "male"
    std::string_view hair;  // the figure's hair mesh
    std::string_view skin, shirt, shorts, shoe, sole, accent;  // "#RRGGBB"
    std::string_view hair_color;  // empty: the figure's own
    double trim = 0.0;    // how much of the accent colour the kit carries, 0..1
    double height = 0.0;  // metres
    int shape = 0;        // the body shape key
    std::string_view asset;
    std::string_view portrait_clip;  // the pose of an authored figure on the shop's plate
};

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
    std::string_view badge;  // the shop's kicker above the name
    std::string_view bio;    // the line under it
    TovrinHeroLook look;
};

class TovrinHeroes {
public:
    static const std::array<TovrinHero, 8> ALL;

    // The first record with that id, or ALL[0] for anything else, so a stale id still shows a hero.
    static const TovrinHero& lookup(std::string_view id);
    // The record with that id, or nothing.
    static const TovrinHero* find(std::string_view id);
    // "$2.99 USD"; only asked of records that carry a dollar price.
    static std::string usd_price(const TovrinHero& hero);
};

}  // namespace solvane
