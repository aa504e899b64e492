/*
 * Pins the seeded random numbers that courses are built from. A list of integers is hashed into a
 * seed, and the generator turns that seed into raw, real, integer and weighted draws. Each draw
 * advances the same state, so the order of calls is part of the result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "domain/random.h"

namespace solvane {
namespace {

// Stored seeds must keep their courses: these values may never change.
TEST(Random, GoldenSequences) {
    EXPECT_EQ(seed_hash({1}), 0x988fcfccf6bdb3a2ULL);
    EXPECT_EQ(seed_hash({1, 0}), 0xefb5e02bcb79e8abULL);
    EXPECT_EQ(seed_hash({7, 3, 3947}), 0x2276626008f6ee51ULL);
    TovrinRandom rng(seed_hash({1, 0}));
    EXPECT_EQ(rng.next(), 0x125c89519acc41d4ULL);
    EXPECT_EQ(rng.next(), 0xe5dc56e6e4760a13ULL);
    EXPECT_EQ(rng.next(), 0xa2c3cf877f0e0bfbULL);
    // These three draws share one generator; swapping or adding a call would shift the values
    // after it.
    TovrinRandom other(12345);
    EXPECT_EQ(other.unit(), 0.74380816315658937);
    EXPECT_EQ(other.integer(-1, 1), 0);
    EXPECT_EQ(other.integer(0, 1000), 154);
}

TEST(Random, HashDependsOnOrderAndLength) {
    EXPECT_NE(seed_hash({1, 2}), seed_hash({2, 1}));
    EXPECT_NE(seed_hash({1}), seed_hash({1, 0}));
    EXPECT_NE(seed_hash({5, 9, 3947}), seed_hash({5, 9}));
}

TEST(Random, DrawsStayInRange) {
    TovrinRandom rng(99);
    for (int i = 0; i < 20000; ++i) {
        const double u = rng.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        // Unlike unit, real may return its upper end, and integer includes both ends.
        const double r = rng.real(2.8, 4.1);
        ASSERT_GE(r, 2.8);
        ASSERT_LE(r, 4.1);
        const auto k = rng.integer(-1, 1);
        ASSERT_GE(k, -1);
        ASSERT_LE(k, 1);
    }
}

TEST(Random, IntegersAndWeightsAreUnbiased) {
    // The fixed seed makes the counts repeatable, so the tolerances cannot fail by chance.
    TovrinRandom rng(7);
    constexpr int DRAWS = 60000;
    int sides[3] = {0, 0, 0};
    for (int i = 0; i < DRAWS; ++i) ++sides[rng.integer(0, 2)];
    for (int count : sides) EXPECT_NEAR(count, DRAWS / 3, DRAWS / 3 * 0.03);

    // The weights add up to 100, so 55 stands for a share of 0.55.
    const double weights[] = {55.0, 0.0, 30.0, 15.0};
    int picked[4] = {0, 0, 0, 0};
    for (int i = 0; i < DRAWS; ++i) ++picked[rng.weighted_index(weights, 4)];
    EXPECT_EQ(picked[1], 0);  // a zero weight is never drawn
    EXPECT_NEAR(picked[0], DRAWS * 0.55, DRAWS * 0.015);
    EXPECT_NEAR(picked[2], DRAWS * 0.30, DRAWS * 0.015);
    EXPECT_NEAR(picked[3], DRAWS * 0.15, DRAWS * 0.015);
}

}  // namespace
}  // namespace solvane
