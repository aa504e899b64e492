/*
 * Holds the catalogue of what can stand on the road and answers what a kind, look or offer is.
 * Small builders stack on one another to make the rows, each adding the fields its group needs.
 * The list is built once and stays constant, and the set of looks for the course is derived from
 * it. Lookups go from the offer to the exact look, then to the general row of the kind, and last
 * to the first row of that kind.
 */
#include "content/road_items.h"

#include <algorithm>

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;
using Hwindi = TovrinEncounter::Hwindi;
// Marks a row that speaks for the looks its kind does not list. It is stored as an ordinary
// variant, so find can be asked for it directly.
constexpr int ANY = TovrinItem::ANY_LOOK;

// The base of the rows: no offer, on course, texts blank. FRUIT is only a filler here, and food()
// sets the real shape. The values go in by position, so a new field in TovrinItem must be matched
// here.
TovrinItem item(Kind kind, int variant, std::string_view name, ItemArt art) {
    TovrinItem made{kind, variant, name, art, FoodShape::FRUIT, {}, {}, 0, {}, {}, Hwindi::NONE, true};
    return made;
}

// Takes the row by value and returns the changed copy, which lets the builders nest. Risks,
// obstacles and arms do not pass through here, so their outcome and sound stay blank.
TovrinItem pickup(TovrinItem made, std::string_view outcome, std::string_view sound) {
    made.outcome = outcome;
    made.sound = sound;
    return made;
}

TovrinItem water(int variant) { return pickup(item(Kind::WATER, variant, "Water Bottle", ItemArt::BOTTLE), "+1 water", "water"); }

// The lesson is an id from the food lessons table. Its default is empty for the general row, which
// cannot tell which food group it stands for.
TovrinItem food(int variant, std::string_view name, FoodShape shape, std::string_view lesson = {}) {
    TovrinItem made = pickup(item(Kind::FOOD, variant, name, ItemArt::FOOD), "Healthy choice", "food");
    made.shape = shape;
    made.lesson = lesson;
    return made;
}

// Keeps the row out of looks() but not out of lookup: FOOD look 0 still answers "Apple".
TovrinItem off_course(TovrinItem made) {
    made.on_course = false;
    return made;
}

// A power-up has a single look, 0, and takes its name from TovrinEncounter, so the name is kept in
// one place.
TovrinItem power(Kind kind, std::uint32_t tint, std::string_view outcome, std::string_view sound = "powerup") {
    TovrinItem made = pickup(item(kind, 0, TovrinEncounter::power_name(kind), ItemArt::POWER_UP), outcome, sound);
    made.tint = tint;
    return made;
}

TovrinItem obstacle(Kind kind, int variant, std::string_view name, ItemArt art, std::string_view advice) {
    TovrinItem made = item(kind, variant, name, art);
    made.crash_advice = advice;
    return made;
}

// Sets no crash advice; the lesson id leads to the reason shown on the card.
TovrinItem risk(Kind kind, int variant, std::string_view name, std::string_view lesson, ItemArt art = ItemArt::RISK) {
    TovrinItem made = item(kind, variant, name, art);
    made.lesson = lesson;
    return made;
}

// The offer is what lookup matches, so an offer needs one row only; a second with the same offer
// would never be reached. The look is fixed at 0. The two substance offers carry a lesson, while
// the reaching arm carries crash advice instead.
TovrinItem arm(Kind kind, Hwindi offer, std::string_view name, std::string_view lesson, std::string_view advice = {}) {
    TovrinItem made = risk(kind, 0, name, lesson, ItemArt::ARM);
    made.crash_advice = advice;
    made.offer = offer;
    return made;
}

constexpr std::string_view CRATE_ADVICE = "Crate hit. Jump or change lanes.";
constexpr std::string_view BAR_ADVICE = "Barrier hit. Roll or change lanes.";
constexpr std::string_view KOMBI_ADVICE = "Kombi hit. Change lanes early.";

// Order counts: a search takes the first match, and a kind without an ANY row falls back to its
// first row. Kind and look should be unique among rows without an offer. Arms may repeat a pair,
// as the reaching arm does with CRATE 0, because their offer sets them apart.
const std::vector<TovrinItem> ITEMS = {
    water(0),
    water(1),  // sky water
    off_course(food(0, "Apple", FoodShape::FRUIT, "fruit")),
    food(1, "Banana", FoodShape::BANANA, "fruit"),
    food(2, "Orange", FoodShape::FRUIT, "fruit"),
    food(3, "Carrot", FoodShape::CARROT, "vegetables"),
    food(4, "Maize Cob", FoodShape::FRUIT, "slow_energy"),
    food(5, "Bean Bowl", FoodShape::BOWL, "pulses"),
    food(6, "Covo", FoodShape::CLUSTER, "vegetables"),
    food(7, "Watermelon", FoodShape::WATERMELON, "fruit"),
    food(8, "Sweet Potato", FoodShape::FILLET, "slow_energy"),
    food(9, "Boiled Egg", FoodShape::EGG, "protein"),
    food(10, "Milk Carton", FoodShape::CARTON, "dairy"),
    food(11, "Yoghurt Cup", FoodShape::CUP, "dairy"),
    food(12, "Spinach", FoodShape::CLUSTER, "vegetables"),
    food(13, "Mango", FoodShape::LONG_FRUIT, "fruit"),
    food(14, "Brown Bread", FoodShape::FILLET, "slow_energy"),
    food(15, "Grilled Chicken", FoodShape::FILLET, "protein"),
    food(16, "Kapenta", FoodShape::FILLET, "protein"),
    food(17, "Cowpeas", FoodShape::BOWL, "pulses"),
    food(18, "Sadza & Greens", FoodShape::GREENS_BOWL, "plate"),
    food(19, "Peas", FoodShape::BOWL, "pulses"),
    food(20, "Grapes", FoodShape::CLUSTER, "fruit"),
    food(21, "Cucumber", FoodShape::LONG_FRUIT, "vegetables"),
    food(22, "Tomato", FoodShape::FRUIT, "vegetables"),
    food(23, "Avocado", FoodShape::FRUIT, "vegetables"),
    food(24, "Guava", FoodShape::FRUIT, "fruit"),
    food(25, "Pawpaw", FoodShape::FRUIT, "fruit"),
    food(26, "Porridge", FoodShape::BOWL, "slow_energy"),
    food(27, "Groundnuts", FoodShape::CLUSTER, "pulses"),
    food(28, "Amasi", FoodShape::CUP, "dairy"),
    food(29, "Herbal Tea", FoodShape::CUP, "drinks"),
    power(Kind::MAGNET, 0x64ffe6, "Attracts water"),
    power(Kind::JETPACK, 0x98fb6e, "×3 score · Sky water", "rocket_launch"),
    power(Kind::BOUNCE, 0xeeaaff, "Higher jumps"),
    obstacle(Kind::CRATE, 0, "Crate", ItemArt::CRATE, CRATE_ADVICE),
    obstacle(Kind::CRATE, 1, "Crate", ItemArt::CRATE, CRATE_ADVICE),
    obstacle(Kind::CRATE, 2, "Crate", ItemArt::CRATE, CRATE_ADVICE),
    obstacle(Kind::BAR, 0, "Barrier", ItemArt::BAR, BAR_ADVICE),
    obstacle(Kind::BAR, 1, "Barrier", ItemArt::BAR, BAR_ADVICE),
    obstacle(Kind::PUDDLE, 0, "Puddle", ItemArt::PUDDLE, "Puddle hit. Jump or change lanes."),
    obstacle(Kind::KOMBI, 0, "Kombi", ItemArt::KOMBI, KOMBI_ADVICE),
    obstacle(Kind::KOMBI, 1, "Kombi", ItemArt::KOMBI, KOMBI_ADVICE),
    obstacle(Kind::KOMBI, 2, "Kombi", ItemArt::KOMBI, KOMBI_ADVICE),
    obstacle(Kind::KOMBI, 3, "Kombi", ItemArt::KOMBI, KOMBI_ADVICE),
    // The risky items in the order of the art's list; the first of each look is the one a
    // board of every look shows.
    risk(Kind::ALCOHOL, 0, "Beer Can", "beer"),
    risk(Kind::BEER_CAN, 0, "Beer Can", "beer"),
    risk(Kind::BEER_CAN, 1, "Big Beer Can", "beer"),
    risk(Kind::ALCOHOL, 2, "Wine Glass", "wine"),
    risk(Kind::ALCOHOL, 3, "Spirit Shot", "spirits"),
    risk(Kind::ALCOHOL, 4, "Whisky Bottle", "spirits"),
    risk(Kind::ALCOHOL, 5, "Sorghum Beer", "sorghum_beer"),
    risk(Kind::ALCOHOL, 6, "Wine Bottle", "wine"),
    risk(Kind::ALCOHOL, 7, "Alcohol Cooler", "cooler"),
    risk(Kind::ALCOHOL, 8, "Spirit Sachet", "spirits"),
    risk(Kind::DRUG, 9, "Dealer’s Pills", "pills_to_get_high"),
    risk(Kind::DRUG, 10, "Syrup for a High", "cough_syrup"),
    risk(Kind::ALCOHOL, 11, "Home Brew", "home_brew"),
    risk(Kind::DRUG, 12, "Meth", "meth"),
    risk(Kind::DRUG, 13, "Powder Packet", "powder"),
    risk(Kind::CANNABIS, 14, "Mbanje", "mbanje"),
    risk(Kind::DRUG, 15, "Glue Tin", "glue"),
    risk(Kind::DRUG, 16, "Borrowed Pills", "someone_elses_pills"),
    risk(Kind::DRUG, 17, "Laced Vape", "laced_vape"),
    // Drawn in its own colour whatever the art's lists hold.
    risk(Kind::VAPE, 0, "Vape", "vape", ItemArt::VAPE),
    // A look the catalogue does not hold still says what its kind is.
    food(ANY, "Healthy Food", FoodShape::FRUIT),
    risk(Kind::ALCOHOL, ANY, "Alcohol", "alcohol"),
    risk(Kind::BEER_CAN, ANY, "Beer Can", "alcohol"),
    risk(Kind::DRUG, ANY, "Drugs", "drug"),
    risk(Kind::CANNABIS, ANY, "Mbanje", "mbanje"),
    arm(Kind::ALCOHOL, Hwindi::BEER, "Alcohol offer", "drink_offer"),
    arm(Kind::DRUG, Hwindi::PACKET, "Unsafe substance offer", "packet_offer"),
    arm(Kind::CRATE, Hwindi::REACH, "Reaching arm", {}, "Reaching arm. Move to a clear lane."),
};

TovrinLooks looks_of(const std::vector<TovrinItem>& items) {
    TovrinLooks looks;
    for (const TovrinItem& item : items) {
        // Three sorts of row are left out: those taken off course, such as the apple; the arms,
        // whose CRATE 0 would otherwise be added a second time; and the ANY rows, which are no
        // look that could be drawn. FOOD therefore gives looks 1 to 29.
        if (item.on_course && item.offer == Hwindi::NONE && item.variant != ANY) looks.add(item.kind, item.variant);
    }
    return looks;
}

// Must stay below ITEMS: objects in one file are initialised in the order they are defined, and
// this one reads the finished list.
const TovrinLooks LOOKS = looks_of(ITEMS);

// Skipping the arms matters for DRUG look 0. No risk row has that look, so the packet offer would
// match; as it is, null comes back and lookup goes on to the general "Drugs" row.
const TovrinItem* find(Kind kind, int variant) {
    const auto it = std::find_if(ITEMS.begin(), ITEMS.end(), [&](const TovrinItem& item) {
        return item.offer == Hwindi::NONE && item.kind == kind && item.variant == variant;
    });
    return it == ITEMS.end() ? nullptr : &*it;
}

}  // namespace

// The list is filled during static initialisation, so another file's static initialiser must not
// count on it being ready.
const std::vector<TovrinItem>& TovrinItems::all() { return ITEMS; }

const TovrinLooks& TovrinItems::looks() { return LOOKS; }

// Returns a reference into the constant list, so it stays valid while the program runs and nothing
// is copied.
const TovrinItem& TovrinItems::lookup(Kind kind, int variant, Hwindi offer) {
    if (offer != Hwindi::NONE) {
        // With an offer, kind and look are ignored. The result is used without a check for a miss,
        // so each offer besides NONE needs a row in ITEMS.
        return *std::find_if(ITEMS.begin(), ITEMS.end(), [&](const TovrinItem& item) { return item.offer == offer; });
    }
    // The exact look goes first, or the ANY row would hide it: DRUG 12 gives "Meth".
    if (const TovrinItem* item = find(kind, variant)) return *item;
    // DRUG 3 is not listed and gives "Drugs". KOMBI 9 has no ANY row either, so the last search
    // gives KOMBI 0. That search is unchecked too, so a kind asked for here needs at least one row
    // without an offer.
    if (const TovrinItem* item = find(kind, ANY)) return *item;
    // Kinds of one look only: that look.
    return *std::find_if(ITEMS.begin(), ITEMS.end(),
                         [&](const TovrinItem& item) { return item.offer == Hwindi::NONE && item.kind == kind; });
}

}  // namespace solvane
