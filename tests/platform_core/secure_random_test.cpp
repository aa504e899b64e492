/*
 * Checks that random bytes become lowercase hex, two digits for each byte (16 bytes give 32
 * digits), and that a failing source gives an empty string.
 */
#include "platform/system/secure_random.h"

#include <gtest/gtest.h>

namespace solvane {
namespace {

// Reports failure without touching the buffer, so any text made from it would not be random.
struct FailingRandom final : SecureRandom {
    bool fill(std::uint8_t*, std::size_t) override { return false; }
};

TEST(SecureRandom, HexHasTwoDigitsPerByteAndDiffersEachTime) {
    SystemRandom random;
    const std::string a = random_hex(random, 16), b = random_hex(random, 16);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}

TEST(SecureRandom, AFailingSourceGivesNoText) {
    FailingRandom random;
    EXPECT_EQ(random_hex(random, 16), "");
}

}  // namespace
}  // namespace solvane
