/*
 * Pins down the random generator: its raw output against a reference, its bounded draws against
 * recorded numbers, and its ranges against their limits. The game's generator is shared static
 * state, so each test seeds it before drawing, which makes the results independent of test order.
 */
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/random/pcg32.h"
#include "platform/random/random.h"

namespace {

using engine::Pcg32;
using engine::Random;

// The published PCG32 reference output for seed 42 on stream 54.
const std::vector<std::uint32_t> kReference42 = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};

TEST(Random, MatchesThePcg32ReferenceSequence) {
    Pcg32 direct(42, 54);
    for (std::uint32_t expected : kReference42) EXPECT_EQ(direct.Next(), expected);

    // The game's generator is the same algorithm on the same stream.
    Random::Seed(42);
    for (std::uint32_t expected : kReference42) EXPECT_EQ(Random::Generator().Next(), expected);
}

TEST(Random, BoundedDrawsAreFixedForASeed) {
    // Recorded once from this generator; a change of algorithm or of the bounded draw shows here.
    Random::Seed(7);
    std::vector<int> dice;
    // The upper end is excluded, so the draws run from 10 to 99.
    for (int i = 0; i < 12; ++i) dice.push_back(Random::Range(10, 100));
    EXPECT_EQ(dice, (std::vector<int>{23, 48, 83, 30, 40, 29, 36, 93, 35, 79, 28, 66}));

    Random::Seed(7);
    std::vector<int> again;
    for (int i = 0; i < 12; ++i) again.push_back(Random::Range(10, 100));
    EXPECT_EQ(again, dice);

    Random::Seed(8);
    std::vector<int> other;
    for (int i = 0; i < 12; ++i) other.push_back(Random::Range(10, 100));
    EXPECT_NE(other, dice);
}

TEST(Random, IntegerRangesStayInBoundsAndReachBothEnds) {
    struct Case {
        int min;
        int max;
    };
    const int kMin = std::numeric_limits<int>::min();
    const int kMax = std::numeric_limits<int>::max();
    Random::Seed(1);
    for (const Case& c : {Case{0, 1}, Case{0, 2}, Case{10, 100}, Case{-5, 5}, Case{kMin, kMax},
                          Case{kMin, kMin + 3}, Case{kMax - 3, kMax}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        // Widened to 64 bits first, because kMax - kMin does not fit an int.
        bool small = std::int64_t(c.max) - c.min <= 100;
        // Starting from the opposite extremes lets the first draw replace both.
        int lowest = kMax;
        int highest = kMin;
        for (int i = 0; i < 5000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // With at most 100 possible values, 5000 draws are plenty to hit both ends. For 0..1 both
        // are 0.
        if (small) {
            EXPECT_EQ(lowest, c.min);
            EXPECT_EQ(highest, c.max - 1);
        } else {
            // The full int range: draws land in both halves.
            EXPECT_LT(lowest, 0);
            EXPECT_GT(highest, 0);
        }
    }
    // An empty range gives its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A maximum below the minimum also returns the first argument instead of swapping the two.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatDrawsStayInBounds) {
    Random::Seed(3);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float r = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        // Unlike the integer form, the upper end is allowed here.
        ASSERT_LE(r, 4.0f);
    }
    // With 20000 even draws the smallest is expected near 0.00005, so 0.01 leaves a wide margin.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
