#pragma once

#include <vector>

// Rounding, a step function and small combinatorics.
class EX_Mathf {
public:
    // Nearest whole number, halves away from zero (2.5 -> 3, -2.5 -> -3). The
    // float is widened to double first, without correcting its representation.
    // Not-a-number gives 0; values beyond the 32-bit range saturate.
    static int RoundOut4In5(float x);

    // 1 when x >= 0, else 0 (also 0 for not-a-number).
    static float Step(float x);

    // 2 x 3 x ... x n; 1 when n <= 1. 32-bit arithmetic that wraps: exact up to 12!.
    static int Factorial(int n);

    // n x (n - 1) x ... x (n - r + 1); 1 when r <= 0. Wraps like Factorial.
    static int Permutation(int n, int r);

    // n x ... x (n - r + 1) divided by 2 x ... x r, with r replaced by n - r
    // when that is smaller. Exact while the numerator fits in 32 bits; when the
    // wrapped denominator becomes 0 the result is 0 and an error line is logged.
    static int Combination(int n, int r);

    // Every choice of r positions out of n as flags, true before false in
    // lexicographic order: for (3, 2) TTF, TFT, FTT. (0, 0) gives one empty
    // list. r outside 0..n, or an answer of more than MAX_COMBINATION_FLAGS
    // flags, logs an error line and gives no lists.
    static std::vector<std::vector<bool>> GetCombinationBool(int n, int r);

    static constexpr long long MAX_COMBINATION_FLAGS = 1LL << 24;
};
