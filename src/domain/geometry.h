// Points and boxes of the road frame (and, through maths.h, the curves the rules use).
#pragma once

#include "domain/maths.h"

namespace solvane {

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// An axis-aligned box: its lower corner and its size.
struct Box {
    Vec3 lower;
    Vec3 size;

    // Overlap by a positive amount on every axis; boxes that only touch do not count.
    bool intersects(const Box& other) const {
        return overlaps(lower.x, size.x, other.lower.x, other.size.x) &&
               overlaps(lower.y, size.y, other.lower.y, other.size.y) &&
               overlaps(lower.z, size.z, other.lower.z, other.size.z);
    }

private:
    static bool overlaps(double a, double a_size, double b, double b_size) {
        return a < b + b_size && b < a + a_size;
    }
};

}  // namespace solvane
