// The numbers and small curves every part of the game writes its rules in: π and τ, linear
// mixing, smoothstep and the modulo that always lands in [0, m).
#pragma once

#include <cmath>

namespace solvane {

inline constexpr double PI = 3.14159265358979323846;
inline constexpr double TAU = 2.0 * PI;

// a at f = 0, b at f = 1, on the straight line between (and beyond).
template <class T>
constexpr T mix(T a, T b, T f) {
    return a + (b - a) * f;
}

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

// A value in [0, m) for any value.
inline double positive_fmod(double value, double m) {
    const double r = std::fmod(value, m);
    return r < 0.0 ? r + m : r;
}

}  // namespace solvane
