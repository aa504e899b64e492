// Points, boxes and the two small curves the run's rules are written in.
#pragma once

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

// 0 at or below a, 1 at or above b, 3t² − 2t³ between.
inline double smoothstep(double a, double b, double v) {
    if (v <= a) return 0.0;
    if (v >= b) return 1.0;
    const double t = (v - a) / (b - a);
    return 3.0 * t * t - 2.0 * t * t * t;
}

// A value in [0, m) for any integer value.
inline int positive_mod(int value, int m) {
    const int r = value % m;
    return r < 0 ? r + m : r;
}

}  // namespace solvane
