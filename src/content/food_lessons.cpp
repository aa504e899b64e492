#include "content/food_lessons.h"

#include <algorithm>
#include <string_view>

namespace solvane {

namespace {

// Which lesson each entry of the item catalogue's list of foods takes, by its index.
constexpr std::array<std::string_view, 30> LESSON_OF_FOOD = {
    "fruit",      "fruit",       "fruit",      "vegetables", "slow_energy", "pulses",     "vegetables", "fruit",
    "slow_energy", "protein",    "dairy",      "dairy",      "vegetables",  "fruit",      "slow_energy", "protein",
    "protein",    "pulses",      "plate",      "pulses",     "fruit",       "vegetables", "vegetables",  "vegetables",
    "fruit",      "fruit",       "slow_energy", "pulses",    "dairy",       "drinks"};

}  // namespace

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
    if (variant < 0 || variant >= int(LESSON_OF_FOOD.size())) return nullptr;
    const std::string_view id = LESSON_OF_FOOD[std::size_t(variant)];
    const auto it = std::find_if(ALL.begin(), ALL.end(), [&](const RiskLesson& lesson) { return lesson.id == id; });
    return it == ALL.end() ? nullptr : &*it;
}

}  // namespace solvane
