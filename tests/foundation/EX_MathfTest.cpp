/*
 * Pins down rounding, step and counting helpers at their edges: halves, floats beyond the range of
 * int, NaN, and products that wrap in 32 bits. Counting is tried with small numbers and with
 * INT_MAX, where a plain loop over the factors would take long. The flag lists of
 * GetCombinationBool are checked against Combination, so the two have to agree on how many choices
 * there are.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "foundation/EX_Mathf.h"
#include "foundation/EX_float.h"

using Flags = std::vector<std::vector<bool>>;

TEST(EX_MathfTest, RoundsHalvesAwayFromZero) {
    // Floats beyond int end at its limits, since converting them directly is undefined in C++. The
    // value just below one half catches rounding done by adding 0.5 and cutting off: in float that
    // sum is already 1.
    const std::pair<float, int> cases[] = {
        {2.5f, 3},
        {-2.5f, -3},
        {0.5f, 1},
        {-0.5f, -1},
        {2.4999f, 2},
        {0.0f, 0},
        {1.5f, 2},
        {-1.4f, -1},
        {std::nextafter(0.5f, 0.0f), 0},  // the largest float below one half
        {1e10f, INT_MAX},
        {-1e10f, INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), INT_MAX},
    };
    for (auto [x, expected] : cases) {
        EXPECT_EQ(EX_Mathf::RoundOut4In5(x), expected) << x;
        EXPECT_EQ(EX_float::RoundOut4In5(x), expected) << x;
    }
}

TEST(EX_MathfTest, Step) {
    EXPECT_EQ(EX_Mathf::Step(0.0f), 1.0f);
    // Negative zero compares equal to zero, so its sign bit must not make it count as negative.
    EXPECT_EQ(EX_Mathf::Step(-0.0f), 1.0f);
    EXPECT_EQ(EX_Mathf::Step(3.0f), 1.0f);
    EXPECT_EQ(EX_Mathf::Step(-0.0001f), 0.0f);
    EXPECT_EQ(EX_Mathf::Step(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(EX_MathfTest, FactorialPermutationCombination) {
    EXPECT_EQ(EX_Mathf::Factorial(0), 1);
    EXPECT_EQ(EX_Mathf::Factorial(-5), 1);
    EXPECT_EQ(EX_Mathf::Factorial(5), 120);
    EXPECT_EQ(EX_Mathf::Factorial(12), 479001600);
    // 13! is 6227020800, more than 32 bits hold; the low 32 bits are 1932053504.
    EXPECT_EQ(EX_Mathf::Factorial(13), static_cast<int>(6227020800LL & 0xFFFFFFFF));  // wraps
    // From 34! on, the product contains the factor 2 at least 32 times, so its low 32 bits are
    // zero and no further factor can change them.
    EXPECT_EQ(EX_Mathf::Factorial(INT_MAX), 0);                                       // and ends at once
    EXPECT_EQ(EX_Mathf::Permutation(5, 2), 20);
    EXPECT_EQ(EX_Mathf::Permutation(5, 0), 1);
    EXPECT_EQ(EX_Mathf::Permutation(5, -2), 1);
    // Taking 5 out of 3 runs through 3 * 2 * 1 * 0, which is zero.
    EXPECT_EQ(EX_Mathf::Permutation(3, 5), 0);
    EXPECT_EQ(EX_Mathf::Permutation(INT_MAX, INT_MAX), 0);
    EXPECT_EQ(EX_Mathf::Combination(5, 2), 10);
    EXPECT_EQ(EX_Mathf::Combination(5, 3), 10);
    EXPECT_EQ(EX_Mathf::Combination(5, 5), 1);
    EXPECT_EQ(EX_Mathf::Combination(5, 0), 1);
    // 52 * 51 * 50 * 49 = 6497400, divided by 4! = 24, gives 270725.
    EXPECT_EQ(EX_Mathf::Combination(52, 4), 270725);
}

TEST(EX_MathfTest, CombinationWhoseDenominatorWrapsToZeroIsReported) {
    engine::LogCapture log;
    // 40! is zero in 32 bits, so there is nothing to divide by; the result is 0 with an error
    // instead of a crash.
    EXPECT_EQ(EX_Mathf::Combination(100, 40), 0);
    EXPECT_EQ(EX_Mathf::Combination(INT_MAX, INT_MAX / 2), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "EX_Mathf.Combination: 100, 40は範囲外"));
}

TEST(EX_MathfTest, CombinationFlagsInLexicographicOrderTrueFirst) {
    EXPECT_EQ(EX_Mathf::GetCombinationBool(3, 2),
              (Flags{{true, true, false}, {true, false, true}, {false, true, true}}));
    const bool T = true, F = false;
    EXPECT_EQ(EX_Mathf::GetCombinationBool(4, 2),
              (Flags{{T, T, F, F}, {T, F, T, F}, {T, F, F, T}, {F, T, T, F}, {F, T, F, T}, {F, F, T, T}}));
    EXPECT_EQ(EX_Mathf::GetCombinationBool(3, 0), (Flags{{false, false, false}}));
    EXPECT_EQ(EX_Mathf::GetCombinationBool(2, 2), (Flags{{true, true}}));
    // There is one way to choose nothing from nothing: a list with one empty row, not an empty
    // list.
    EXPECT_EQ(EX_Mathf::GetCombinationBool(0, 0), (Flags{{}}));
    // Up to 8 no factorial wraps (8! = 40320), so Combination gives the true number of rows.
    for (int n = 0; n <= 8; ++n)
        for (int r = 0; r <= n; ++r) {
            auto lists = EX_Mathf::GetCombinationBool(n, r);
            EXPECT_EQ(static_cast<int>(lists.size()), EX_Mathf::Combination(n, r)) << n << " " << r;
            for (const auto& l : lists)
                EXPECT_EQ(std::count(l.begin(), l.end(), true), r);
        }
}

TEST(EX_MathfTest, CombinationFlagsOutsideTheirRangeGiveNothing) {
    engine::LogCapture log;
    EXPECT_TRUE(EX_Mathf::GetCombinationBool(3, 4).empty());
    EXPECT_TRUE(EX_Mathf::GetCombinationBool(3, -1).empty());
    EXPECT_TRUE(EX_Mathf::GetCombinationBool(-2, -3).empty());
    EXPECT_TRUE(EX_Mathf::GetCombinationBool(60, 30).empty());  // far too many lists
    // This would be a single row, but one of 2147483647 flags, so it is refused like the others.
    EXPECT_TRUE(EX_Mathf::GetCombinationBool(INT_MAX, 0).empty());
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "EX_Mathf.GetCombinationBool: 3, 4は範囲外"));
}
