#include "content/heroes.h"

namespace solvane {

const std::array<TovrinHero, 8> TovrinHeroes::ALL = {{
    {"ravu", "Ravu", "The Trailblazer", 1, 0xf9bd34, 0x25305b, 0x995237, 0, ""},
    {"kito_lan", "Kito Lan", "The Explorer", 2, 0x228f78, 0xb75345, 0x724332, 0, ""},
    {"ozi_pello", "Ozi Pello", "The Playmaker", 1, 0xd8463e, 0x272645, 0x834832, 500, "2.99"},
    {"miruva", "Miruva", "The Creator", 3, 0xa87bf8, 0x472371, 0x9c5939, 1200, "4.99"},
    {"dalune", "Dalune", "The Tovrin Explorer", 2, 0x8ec74f, 0x27372e, 0x86563e, 2500, "7.99"},
    {"guardian", "Tovrin Guardian", "The Neighbourhood Hero", 0, 0x28c4de, 0x1c4c71, 0x9b6345, -1, "11.99"},
    {"veska", "Veska", "The Timebreaker", 0, 0xa482ff, std::nullopt, std::nullopt, 8500, "14.99"},
    {"lirae", "Lirae", "The Chess Champion", 0, 0xe9aa3a, std::nullopt, std::nullopt, 12000, "19.99"},
}};

const std::array<std::string_view, 8> TovrinHeroes::SHOP_BIOS = {
    "Emerald race kit and gold-trimmed trainers.",
    "Stone-coloured warm-up kit with teal details.",
    "Brings five-a-side footwork to the street.",
    "Purple athletics kit with beadwork-inspired trim.",
    "Charcoal layers with lime trainer accents.",
    "A masked protector with a gold-trimmed visor.",
    "Midnight Champion. Every setback is another opportunity to come back stronger.",
    "The Chess Champion steps out in checker sleeves, gold cuffs and crown high-tops.",
};

const TovrinHero& TovrinHeroes::lookup(std::string_view id) {
    for (const TovrinHero& hero : ALL) {
        if (hero.id == id) return hero;
    }
    return ALL[0];
}

std::string TovrinHeroes::usd_price(const TovrinHero& hero) {
    return "$" + std::string(hero.usd) + " USD";
}

}  // namespace solvane
