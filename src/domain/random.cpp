/*
 * Turns a seed, or a list of integers, into repeatable pseudo-random numbers. One bit-mixing step
 * serves both the list hash and the filling of the generator's state. The real, integer and
 * weighted draws all advance that one state, so adding, dropping or reordering a draw changes what
 * later calls return.
 */
#include "domain/random.h"

namespace solvane {
namespace {

std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t GOLDEN_GAMMA = 0x9E3779B97F4A7C15ULL;

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

std::uint64_t seed_hash(std::initializer_list<std::int64_t> values) {
    std::uint64_t h = 0x243F6A8885A308D3ULL;  // digits of pi: any fixed start would do
    // Each value is added to the mix of those before it, so the order of the list counts.
    for (std::int64_t v : values) h = mix(h + GOLDEN_GAMMA + static_cast<std::uint64_t>(v));
    return mix(h ^ static_cast<std::uint64_t>(values.size()));
}

TovrinRandom::TovrinRandom(std::uint64_t seed) {
    std::uint64_t s = seed;
    for (std::uint64_t& word : state_) {
        s += GOLDEN_GAMMA;
        word = mix(s);
    }
}

std::uint64_t TovrinRandom::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    // Taken before state_[1] changes below; the order of these updates is part of the fixed
    // sequence.
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double TovrinRandom::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double TovrinRandom::real(double a, double b) { return a + (b - a) * unit(); }

std::int64_t TovrinRandom::integer(std::int64_t a, std::int64_t b) {
    // An empty or single-value range returns without a draw, leaving the state untouched.
    if (b <= a) return a;
    const std::uint64_t range = static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a) + 1;
    if (range == 0) return static_cast<std::int64_t>(next());  // the whole 64-bit span
    // Reject the lowest (2^64 mod range) values so every remainder is equally likely.
    const std::uint64_t rejected = (0 - range) % range;
    // For a range of 3, 2^64 mod 3 is 1, so only x = 0 is drawn again.
    std::uint64_t x = next();
    while (x < rejected) x = next();
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + x % range);
}

// With weights 1, 0, 3 the target lies in [0, 4): 0.5 gives index 0 and 2.0 gives index 2. If no
// weight is positive the result is 0.
int TovrinRandom::weighted_index(const double* weights, int count) {
    double total = 0.0;
    for (int i = 0; i < count; ++i) total += weights[i] > 0.0 ? weights[i] : 0.0;
    const double target = unit() * total;
    double running = 0.0;
    int last_positive = 0;
    for (int i = 0; i < count; ++i) {
        // Written as a negation so that a NaN weight is skipped as well, matching the sum above.
        if (!(weights[i] > 0.0)) continue;
        running += weights[i];
        last_positive = i;
        if (target < running) return i;
    }
    return last_positive;  // only reached through rounding at the very top
}

}  // namespace solvane
