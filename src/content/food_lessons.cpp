/*
 * Turns a food's look into the text of its card. The item catalogue gives the look a lesson id,
 * and that id is searched in a fixed table here, so many foods can share one line.
 */
#include "content/food_lessons.h"

#include <algorithm>

#include "content/road_items.h"

namespace solvane {

// Rows are found by id, so their order is free, but each id must match the lesson strings in the
// catalogue's food rows.
const std::array<RiskLesson, 8> TovrinFoodLessons::ALL = {{
    {"fruit", "Whole fruit keeps its fibre, so it fills you up longer than juice, and its energy lasts."},
    {"vegetables",
     "Each colour of vegetable brings its own vitamins: eat many kinds, like covo, carrots and tomatoes."},
    {"pulses", "Beans, peas, cowpeas and groundnuts give protein, fibre and iron for little money."},
    {"slow_energy", "Porridge, maize and brown bread give slow energy: a breakfast that keeps you going until lunch."},
    {"protein", "Kapenta, eggs and chicken give protein and iron; kapenta’s soft bones add calcium too."},
    {"dairy", "Milk, amasi and yoghurt bring calcium and protein for strong bones and teeth."},
    {"plate", "Sadza for energy, beans for protein, greens for vitamins: a balanced plate, with or without meat."},
    {"drinks",
     "Water or unsweetened tea is the best drink. An energy drink’s caffeine races the heart and spoils sleep."},
}};

const RiskLesson* TovrinFoodLessons::of(int variant) {
    const std::string_view id = TovrinItems::lookup(TovrinEncounter::Kind::FOOD, variant).lesson;
    const auto it = std::find_if(ALL.begin(), ALL.end(), [&](const RiskLesson& lesson) { return lesson.id == id; });
    // Kapenta, look 16, carries "protein" and gets that row. An unlisted look such as 40 falls to
    // the catalogue's generic food, which has no lesson, and gives null.
    return id.empty() || it == ALL.end() ? nullptr : &*it;
}

}  // namespace solvane
