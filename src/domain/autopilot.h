// A bot that plays like a careful player: it reads only what is on the road ahead
// (kinds, lanes, distances) and steers with the four commands.
#pragma once

#include <optional>

#include "domain/runner.h"

namespace solvane {

class Autopilot {
public:
    // The command to give before the next tick, if any.
    std::optional<Command> decide(const TovrinRunner& runner) const;
};

}  // namespace solvane
