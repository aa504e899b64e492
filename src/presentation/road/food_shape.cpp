/*
 * Maps a food's name to its shape by comparing it with fixed lists, from the first test down to a
 * fallback.
 */
#include "presentation/road/food_shape.h"

#include <initializer_list>

namespace solvane {
namespace {

bool is_one_of(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (name == n) return true;
    return false;
}

}  // namespace

// The comparison is exact, capitals and spaces included, so a food renamed elsewhere must be
// renamed here too. Otherwise it silently falls through to the last line and loses its shape.
FoodShape food_shape(std::string_view name) {
    if (is_one_of(name, {"Oatmeal", "Brown Rice", "Wheat Pasta", "Bean Bowl", "Lentil Soup", "Peas", "Porridge", "Cowpeas",
                         "Sadza & Greens"}))
        return FoodShape::BOWL;
    if (name == "Milk Carton") return FoodShape::CARTON;
    if (is_one_of(name, {"Yoghurt Cup", "Coconut Water", "Herbal Tea", "Amasi"})) return FoodShape::CUP;
    if (name == "Banana") return FoodShape::BANANA;
    if (name == "Carrot") return FoodShape::CARROT;
    if (is_one_of(name, {"Broccoli", "Spinach", "Grapes", "Almonds", "Groundnuts", "Covo"})) return FoodShape::CLUSTER;
    if (name == "Watermelon") return FoodShape::WATERMELON;
    if (is_one_of(name, {"Brown Bread", "Grilled Chicken", "Fish Fillet", "Sweet Potato", "Kapenta"})) return FoodShape::FILLET;
    if (name == "Boiled Egg") return FoodShape::EGG;
    return FoodShape::FRUIT;
}

}  // namespace solvane
