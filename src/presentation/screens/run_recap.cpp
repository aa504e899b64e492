/*
 * Builds the one sentence that names a run's risky items and their total cost, grouping repeated
 * names by a linear search that keeps the order of first touch.
 */
#include "presentation/screens/run_recap.h"

#include <algorithm>
#include <utility>

#include "presentation/screens/count_words.h"

namespace solvane {

std::string risk_recap_line(const std::vector<RiskTouch>& touched) {
    if (touched.empty()) return "No risky items touched this run.";
    // Each name once, in the order first touched, with how often.
    std::vector<std::pair<std::string, int>> names;
    std::int64_t cost = 0;
    for (const RiskTouch& touch : touched) {
        cost += touch.penalty;
        const auto it = std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.first == touch.name; });
        if (it == names.end()) names.emplace_back(touch.name, 1);
        else ++it->second;
    }
    // Singular or plural goes by touches, not by names: Beer Can touched twice is one name, yet
    // reads "Risky items this run: Beer Can ×2".
    std::string line = touched.size() == 1 ? "Risky item this run: " : "Risky items this run: ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) line += ", ";
        line += names[i].first;
        if (names[i].second > 1) line += " ×" + std::to_string(names[i].second);
    }
    return line + " · cost " + count_words(cost, "point", "points");
}

}  // namespace solvane
