/*
 * Keeps one list of look numbers per kind, in the order added, and picks from it by a wrapping
 * index.
 */
#include "domain/item_looks.h"

#include "domain/maths.h"

namespace solvane {

void TovrinLooks::add(Kind kind, int look) { looks_[static_cast<int>(kind)].push_back(look); }

const std::vector<int>& TovrinLooks::of(Kind kind) const { return looks_[static_cast<int>(kind)]; }

int TovrinLooks::at(Kind kind, int index) const {
    const std::vector<int>& looks = of(kind);
    // Without this, the modulo below would divide by zero.
    if (looks.empty()) return 0;
    return looks[positive_mod(index, static_cast<int>(looks.size()))];
}

}  // namespace solvane
