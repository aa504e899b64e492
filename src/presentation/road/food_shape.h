// Which model a food of the catalogue is drawn as, chosen by its name: foods that look alike
// share a shape and differ by colour. A name no group holds is drawn as a round fruit.
#pragma once

#include <string_view>

namespace solvane {

enum class FoodShape { BOWL, CARTON, CUP, BANANA, CARROT, CLUSTER, WATERMELON, FILLET, EGG, FRUIT };

FoodShape food_shape(std::string_view name);

}  // namespace solvane
