// What the results say about the run's risky items: which were touched and what they cost, and,
// once to each player, what focus and hazy vision mean.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace solvane {

struct RiskTouch {
    int id = 0;  // the encounter, so that a touch a rewind undid can be dropped
    std::string name;
    std::int64_t penalty = 0;
};

struct RunRecap {
    std::vector<RiskTouch> touched;  // in the order they happened
    bool explain_focus = false;      // the player has not read the line on focus yet
};

// "Risky items this run: Beer Can ×2, Glue Tin · cost 412 points", or that there were none.
std::string risk_recap_line(const std::vector<RiskTouch>& touched);

}  // namespace solvane
