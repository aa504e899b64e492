/*
 * Builds the constant table of heroes and answers lookups on it. Two constexpr helpers fill the
 * look of a row, one for a kit on the shared figure and one for a hero with an asset of its own;
 * the guardian uses neither and keeps an empty look. The search by id can come back empty, and a
 * second lookup wraps it for callers that must have a hero to show.
 */
#include "content/heroes.h"

namespace solvane {
namespace {

constexpr std::string_view RUNNER_BADGE = "✦  RUNNER COLLECTION";

// body, hair, skin, shirt, shorts, shoe, sole, accent, trim, height, shape
constexpr TovrinHeroLook dressed(std::string_view body, std::string_view hair, std::string_view skin,
                                 std::string_view shirt, std::string_view shorts, std::string_view shoe,
                                 std::string_view sole, std::string_view accent, double trim, double height,
                                 int shape, std::string_view hair_color = {}) {
    // The record is filled by position, and hair_color moves from last parameter to the place
    // before trim. The colours are all string views, so two swapped ones would still compile. The
    // closing braces leave asset and portrait_clip empty.
    return {body, hair, skin, shirt, shorts, shoe, sole, accent, hair_color, trim, height, shape, {}, {}};
}

// Sets three fields by name and leaves the others at their defaults; the empty body is what keeps
// this hero off the shared figure.
constexpr TovrinHeroLook authored(std::string_view asset, double height, std::string_view portrait_clip) {
    TovrinHeroLook look;
    look.asset = asset;
    look.height = height;
    look.portrait_clip = portrait_clip;
    return look;
}

}  // namespace

// Row 0 is also what lookup falls back to, so it should stay a hero everyone may have: Ravu, a
// starter at price 0.
const std::array<TovrinHero, 8> TovrinHeroes::ALL = {{
    {"ravu", "Ravu", "The Trailblazer", 1, 0xf9bd34, 0x25305b, 0x995237, 0, "", RUNNER_BADGE,
     "Emerald race kit and gold-trimmed trainers.",
     dressed("female", "Hair_Long", "#925931", "#07584c", "#25305B", "#EFE9DE", "#303041", "#FFDC6A", 0.58, 1.65, 0)},
    {"kito_lan", "Kito Lan", "The Explorer", 2, 0x228f78, 0xb75345, 0x724332, 0, "", RUNNER_BADGE,
     "Stone-coloured warm-up kit with teal details.",
     dressed("male", "Hair_Buzzed", "#5A3420", "#dbcbb1", "#374856", "#ECEFF1", "#333333", "#292929", 0.2, 1.73, 0)},
    {"ozi_pello", "Ozi Pello", "The Playmaker", 1, 0xd8463e, 0x272645, 0x834832, 500, "2.99", RUNNER_BADGE,
     "Brings five-a-side footwork to the street.",
     dressed("male", "Hair_SimpleParted", "#825139", "#B63030", "#272645", "#F4C857", "#282233", "#FBE4C7", 0.65,
             1.71, 1)},
    {"miruva", "Miruva", "The Creator", 3, 0xa87bf8, 0x472371, 0x9c5939, 1200, "4.99", RUNNER_BADGE,
     "Purple athletics kit with beadwork-inspired trim.",
     dressed("female", "Hair_Long", "#8F5435", "#A75BD2", "#472371", "#E9CCD2", "#542B63", "#F8BAE9", 0.6, 1.66, 1)},
    {"dalune", "Dalune", "The Tovrin Explorer", 2, 0x8ec74f, 0x27372e, 0x86563e, 2500, "7.99", RUNNER_BADGE,
     "Charcoal layers with lime trainer accents.",
     dressed("male", "Hair_SimpleParted", "#916043", "#353448", "#354635", "#C2DEAC", "#202B28", "#DDEDA5", 0.63,
             1.76, 2, "#392723")},
    {"guardian", "Tovrin Guardian", "The Neighbourhood Hero", 0, 0x28c4de, 0x1c4c71, 0x9b6345, -1, "11.99",
     "★  SUPERHERO", "A masked protector with a gold-trimmed visor.", {}},
    {"veska", "Veska", "The Timebreaker", 0, 0xa482ff, std::nullopt, std::nullopt, 8500, "14.99",
     "✦  LEGENDARY CHAMPION", "Midnight Champion. Every setback is another opportunity to come back stronger.",
     authored("scenes/Veska", 1.65, "Veska_Showcase")},
    {"lirae", "Lirae", "The Chess Champion", 0, 0xe9aa3a, std::nullopt, std::nullopt, 12000, "19.99",
     "♛  THE CHESS CHAMPION", "The Chess Champion steps out in checker sleeves, gold cuffs and crown high-tops.",
     authored("assets/heroes/Lirae.glb", 1.55, "Lirae_PeaceSign")},
}};

const TovrinHero* TovrinHeroes::find(std::string_view id) {
    for (const TovrinHero& hero : ALL) {
        if (hero.id == id) return &hero;
    }
    return nullptr;
}

// An unknown id such as "nobody" makes find return null and gives Ravu here. Call find instead
// where a missing hero must be noticed.
const TovrinHero& TovrinHeroes::lookup(std::string_view id) {
    const TovrinHero* hero = find(id);
    return hero ? *hero : ALL[0];
}

std::string TovrinHeroes::usd_price(const TovrinHero& hero) {
    // The text is joined unchecked, so a starter's empty usd would come out as "$ USD".
    return "$" + std::string(hero.usd) + " USD";
}

}  // namespace solvane
