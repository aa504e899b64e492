// The looks the course may give an item of each kind. The domain names none of them: the item
// catalogue above it holds one row per look and hands the list to every course it plays, so a
// look added to the catalogue is a look the road can show.
#pragma once

#include <array>
#include <vector>

#include "domain/encounter.h"

namespace solvane {

class TovrinLooks {
public:
    using Kind = TovrinEncounter::Kind;

    void add(Kind kind, int look);
    // A kind's looks in the catalogue's order; empty for a kind it gives no look.
    const std::vector<int>& of(Kind kind) const;
    // The look at `index` taken positive modulo the kind's count; 0 for a kind without looks.
    int at(Kind kind, int index) const;

private:
    static constexpr int KINDS = static_cast<int>(Kind::BOUNCE) + 1;
    std::array<std::vector<int>, KINDS> looks_;
};

}  // namespace solvane
