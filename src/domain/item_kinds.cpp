/*
 * Holds the constant table of what each kind of encounter means to the rules, and looks rows up in
 * it. The lookup uses a kind's enum value directly as the row index, so row order is part of the
 * contract, and a compile-time check stops the build when a row is out of place.
 */
#include "domain/item_kinds.h"

#include <array>

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;

// Lower corner, then size: x runs from -0.42 to 0.42 about the item, y from 0.19 to 1.11.
constexpr Box SMALL_ITEM{{-0.42, 0.19, -0.43}, {0.84, 0.92, 0.86}};
constexpr Box RISKY_ITEM{{-0.62, 0.0, -0.37}, {1.24, 0.86, 0.74}};
constexpr std::string_view ALCOHOL_AHEAD = "Alcohol ahead · change lanes";
constexpr std::string_view RISKY_AHEAD = "Risky item · change lanes";

// In the order of Kind.
constexpr std::array<TovrinItemKind, 14> KINDS = {{
    {Kind::WATER, "WATER", ItemRole::PICKUP, SMALL_ITEM, Clearing::DODGE, 0.0, 0.0, {}, {}},
    {Kind::CRATE, "CRATE", ItemRole::OBSTACLE, {{-0.72, 0.0, -0.37}, {1.44, 0.6, 0.74}}, Clearing::JUMP, 0.0, 0.0,
     "Swipe up to jump", {}},
    {Kind::BAR, "BAR", ItemRole::OBSTACLE, {{-0.72, 0.82, -0.37}, {1.44, 0.66, 0.74}}, Clearing::SLIDE, 0.0, 0.0,
     "Swipe down to slide", {}},
    {Kind::PUDDLE, "PUDDLE", ItemRole::OBSTACLE, {{-0.83, 0.0, -0.65}, {1.66, 0.12, 1.3}}, Clearing::DODGE, 0.0, 0.0,
     "Swipe sideways to dodge", {}},
    {Kind::ALCOHOL, "ALCOHOL", ItemRole::RISKY, RISKY_ITEM, Clearing::DODGE, 0.25, 0.0, ALCOHOL_AHEAD, {}},
    {Kind::VAPE, "VAPE", ItemRole::RISKY, RISKY_ITEM, Clearing::DODGE, 0.15, 0.0, RISKY_AHEAD, {}},
    {Kind::DRUG, "DRUG", ItemRole::RISKY, RISKY_ITEM, Clearing::DODGE, 0.35, 0.0, RISKY_AHEAD, {}},
    {Kind::CANNABIS, "CANNABIS", ItemRole::RISKY, RISKY_ITEM, Clearing::DODGE, 0.3, 0.0,
     "Mbanje (cannabis) · change lanes", {}},
    {Kind::BEER_CAN, "BEER_CAN", ItemRole::RISKY, RISKY_ITEM, Clearing::DODGE, 0.25, 0.0, ALCOHOL_AHEAD, {}},
    {Kind::FOOD, "FOOD", ItemRole::PICKUP, SMALL_ITEM, Clearing::DODGE, 0.0, 0.0, {}, {}},
    {Kind::KOMBI, "KOMBI", ItemRole::OBSTACLE, {{-0.79, 0.0, -1.75}, {1.58, 1.92, 3.5}}, Clearing::DODGE, 0.0, 0.0,
     "Kombi ahead — change lanes", {}},
    {Kind::MAGNET, "MAGNET", ItemRole::POWER_UP, SMALL_ITEM, Clearing::DODGE, 0.0, 75.0, {}, "Water Magnet"},
    {Kind::JETPACK, "JETPACK", ItemRole::POWER_UP, SMALL_ITEM, Clearing::DODGE, 0.0, 115.0, {}, "Sky Jet"},
    {Kind::BOUNCE, "BOUNCE", ItemRole::POWER_UP, SMALL_ITEM, Clearing::DODGE, 0.0, 85.0, {}, "Spring Shoes"},
}};

// Swapping the CRATE and BAR rows would put value 2 at index 1 and return false here.
constexpr bool in_kind_order() {
    for (std::size_t i = 0; i < KINDS.size(); ++i) {
        if (static_cast<std::size_t>(KINDS[i].kind) != i) return false;
    }
    return true;
}
// A missing row fails too, since it is zero-filled to WATER, value 0. The check walks rows, not
// enumerators, so a new kind also needs the array length raised.
static_assert(in_kind_order(), "one row per kind, in the order of Kind");

}  // namespace

// The index is unchecked, so the kind must be a declared enumerator. The reference stays valid for
// the whole program.
const TovrinItemKind& item_kind(Kind kind) { return KINDS[static_cast<std::size_t>(kind)]; }

}  // namespace solvane
