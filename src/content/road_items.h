// Every item the road shows, one definition per kind and look: its name on cards and captions,
// how its art is built, what its pickup card and sound say, the advice after a crash into it
// and its first-meeting card. The rules of each kind stay in domain/item_kinds.h; the course
// draws the looks listed here (`looks`), so a new look is a row here and its art.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "domain/encounter.h"
#include "domain/item_looks.h"

namespace solvane {

// How the road art builds an item.
enum class ItemArt { BOTTLE, FOOD, POWER_UP, CRATE, BAR, KOMBI, PUDDLE, RISK, VAPE, ARM };
// The model of a food; foods that look alike share one and differ by the colour of their art.
enum class FoodShape { BOWL, GREENS_BOWL, CARTON, CUP, BANANA, CARROT, CLUSTER, WATERMELON, FILLET, EGG, FRUIT, LONG_FRUIT };

struct TovrinItem {
    static constexpr int ANY_LOOK = -1;  // stands in for a look of its kind the catalogue does not hold

    TovrinEncounter::Kind kind;
    int variant;  // the look; for foods and risky items the index of its entry in the art's lists
    std::string_view name;
    ItemArt art;
    FoodShape shape = FoodShape::FRUIT;
    std::string_view outcome;       // the pickup card's second line
    std::string_view sound;         // the cue of a pickup
    std::uint32_t tint = 0;         // 0xRRGGBB: a power-up's glow; 0 for none
    std::string_view crash_advice;  // on the Second Chance after running into it
    std::string_view lesson;        // the id of its first-meeting card (content/risk_lessons.h, food_lessons.h)
    // What a conductor's arm holds out; NONE on everything that lies on the road.
    TovrinEncounter::Hwindi offer = TovrinEncounter::Hwindi::NONE;
    bool on_course = true;  // false for a look that only the boards show
};

class TovrinItems {
public:
    using Kind = TovrinEncounter::Kind;
    using Hwindi = TovrinEncounter::Hwindi;

    // Every definition: road items by kind and look, each kind's stand-in, then the arms.
    static const std::vector<TovrinItem>& all();
    // The definition of that look, or its kind's stand-in. An arm is known by what it holds
    // out (`offer`), whatever kind it carries.
    static const TovrinItem& lookup(Kind kind, int variant, Hwindi offer = Hwindi::NONE);
    // The looks of every kind that the course may draw, in the order of the rows above.
    static const TovrinLooks& looks();
};

}  // namespace solvane
