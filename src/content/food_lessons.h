// What the healthy foods on the road are good for, in one true, short reason each, said once to
// each player on the first-meeting card the first time they pick up a food of that group. The
// daily quiz's food questions rest on these lines.
#pragma once

#include <array>

#include "content/risk_lessons.h"

namespace solvane {

class TovrinFoodLessons {
public:
    static const std::array<RiskLesson, 8> ALL;
    // The lesson of a food by its look, as the item catalogue names it; none for a look it does
    // not list.
    static const RiskLesson* of(int variant);
};

}  // namespace solvane
