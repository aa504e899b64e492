/*
 * Runs food_shape over a table of item names and checks the model each one gets. Several rows sit
 * close to another group on purpose, so a looser or stricter name match shows up here as a failing
 * row.
 */
#include <gtest/gtest.h>

#include "presentation/road/food_shape.h"

namespace solvane {
namespace {

// Foods that look alike share a model; the local foods join the group they resemble, and a
// name no group holds is drawn as a round fruit rather than left out.
TEST(FoodShape, ChosenByName) {
    // Stays a plain aggregate, so that a row can be written as a bare pair of braces.
    struct Case {
        const char* name;
        FoodShape shape;
    };
    // The first row spells out Case because the element type of the list is deduced from it; the
    // bare braces after it give no type. Near misses fix how names match: "Sadza & Greens" is a
    // bowl while "Sadza" alone falls back to fruit, "Porridge" is a bowl while "porridge" is not,
    // so case counts, and the empty name gets the fallback too.
    for (const Case& c : {Case{"Oatmeal", FoodShape::BOWL}, {"Brown Rice", FoodShape::BOWL}, {"Wheat Pasta", FoodShape::BOWL},
                          {"Bean Bowl", FoodShape::BOWL}, {"Lentil Soup", FoodShape::BOWL}, {"Peas", FoodShape::BOWL},
                          {"Porridge", FoodShape::BOWL}, {"Cowpeas", FoodShape::BOWL}, {"Sadza & Greens", FoodShape::BOWL},
                          {"Milk Carton", FoodShape::CARTON},
                          {"Yoghurt Cup", FoodShape::CUP}, {"Coconut Water", FoodShape::CUP}, {"Herbal Tea", FoodShape::CUP},
                          {"Amasi", FoodShape::CUP},
                          {"Banana", FoodShape::BANANA}, {"Carrot", FoodShape::CARROT},
                          {"Broccoli", FoodShape::CLUSTER}, {"Spinach", FoodShape::CLUSTER}, {"Grapes", FoodShape::CLUSTER},
                          {"Almonds", FoodShape::CLUSTER}, {"Groundnuts", FoodShape::CLUSTER}, {"Covo", FoodShape::CLUSTER},
                          {"Watermelon", FoodShape::WATERMELON},
                          {"Brown Bread", FoodShape::FILLET}, {"Grilled Chicken", FoodShape::FILLET},
                          {"Fish Fillet", FoodShape::FILLET}, {"Sweet Potato", FoodShape::FILLET}, {"Kapenta", FoodShape::FILLET},
                          {"Boiled Egg", FoodShape::EGG},
                          {"Mango", FoodShape::FRUIT}, {"Guava", FoodShape::FRUIT}, {"Sadza", FoodShape::FRUIT},
                          {"porridge", FoodShape::FRUIT}, {"", FoodShape::FRUIT}}) {
        // The comparison below prints only the two shapes, so the trace is what tells which row
        // failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(food_shape(c.name), c.shape);
    }
}

}  // namespace
}  // namespace solvane
