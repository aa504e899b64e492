// The course's only source of chance. Fixed integer algorithms, written out here,
// so that a stored seed gives the same road on every device and every build:
//   seed_hash: splitmix64's finaliser folded over the list, then over its length;
//   TovrinRandom: xoshiro256** whose four state words come from splitmix64 of the seed.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace solvane {

std::uint64_t seed_hash(std::initializer_list<std::int64_t> values);

class TovrinRandom {
public:
    explicit TovrinRandom(std::uint64_t seed);

    std::uint64_t next();
    // A real in [0, 1) from the top 53 bits.
    double unit();
    // a + (b - a) * u, so b itself is reachable only through rounding.
    double real(double a, double b);
    // Uniform over the closed range, by rejection: no modulo bias.
    std::int64_t integer(std::int64_t a, std::int64_t b);
    // Index i with probability weights[i] / sum; a zero weight is never drawn.
    int weighted_index(const double* weights, int count);

private:
    std::uint64_t state_[4];
};

}  // namespace solvane
