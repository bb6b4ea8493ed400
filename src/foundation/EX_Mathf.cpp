#include "foundation/EX_Mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Log.h"

namespace {

// Signed 32-bit multiplication that wraps instead of overflowing.
std::uint32_t Wrap(long long value) {
    return static_cast<std::uint32_t>(value);
}

int AsInt(std::uint32_t value) {
    return static_cast<int>(value);
}

// n x (n - 1) x ... for `terms` factors, wrapping. Once the product is 0 it
// stays 0, which ends the loop early (any 64 consecutive factors carry 2^32).
std::uint32_t FallingProduct(long long n, long long terms) {
    std::uint32_t product = 1;
    for (long long i = 0; i < terms && product != 0; ++i)
        product *= Wrap(n - i);
    return product;
}

}  // namespace

int EX_Mathf::RoundOut4In5(float x) {
    double rounded = std::round(static_cast<double>(x));
    if (std::isnan(rounded)) return 0;
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(rounded);
}

float EX_Mathf::Step(float x) {
    return x >= 0.0f ? 1.0f : 0.0f;
}

int EX_Mathf::Factorial(int n) {
    std::uint32_t product = 1;
    for (long long i = 2; i <= n && product != 0; ++i)
        product *= Wrap(i);
    return AsInt(product);
}

int EX_Mathf::Permutation(int n, int r) {
    if (r <= 0) return 1;
    return AsInt(FallingProduct(n, r));
}

int EX_Mathf::Combination(int n, int r) {
    long long rr = r;
    if (static_cast<long long>(n) - rr < rr) rr = static_cast<long long>(n) - rr;
    std::uint32_t numerator = rr > 0 ? FallingProduct(n, rr) : 1;
    std::uint32_t denominator = 1;
    for (long long i = 2; i <= rr && denominator != 0; ++i)
        denominator *= Wrap(i);
    if (denominator == 0) {
        engine::Log::Error("EX_Mathf.Combination: " + std::to_string(n) + ", " + std::to_string(r) +
                           "は範囲外");
        return 0;
    }
    // Signed division of the wrapped values. The denominator is 1 or even, so
    // the one overflowing case (INT_MIN / -1) cannot occur.
    return AsInt(numerator) / AsInt(denominator);
}

std::vector<std::vector<bool>> EX_Mathf::GetCombinationBool(int n, int r) {
    std::vector<std::vector<bool>> result;
    auto refuse = [&] {
        engine::Log::Error("EX_Mathf.GetCombinationBool: " + std::to_string(n) + ", " + std::to_string(r) +
                           "は範囲外");
        return result;
    };
    if (r < 0 || r > n) return refuse();
    // Count the lists first (exactly, stopping at the ceiling) so that no
    // argument can exhaust memory.
    long long k = std::min(r, n - r);
    long long lists = 1;
    for (long long i = 1; i <= k; ++i) {
        lists = lists * (n - k + i) / i;  // stays exact: C(n-k+i, i) at each step
        if (lists * n > MAX_COMBINATION_FLAGS) return refuse();
    }
    if (lists * n > MAX_COMBINATION_FLAGS) return refuse();
    result.reserve(static_cast<std::size_t>(lists));

    // The chosen positions in increasing order; advancing them in
    // lexicographic order lists true-first choices before false-first ones.
    std::vector<int> chosen(static_cast<std::size_t>(r));
    for (int i = 0; i < r; ++i)
        chosen[static_cast<std::size_t>(i)] = i;
    for (;;) {
        std::vector<bool> flags(static_cast<std::size_t>(n), false);
        for (int position : chosen)
            flags[static_cast<std::size_t>(position)] = true;
        result.push_back(std::move(flags));
        int i = r - 1;
        while (i >= 0 && chosen[static_cast<std::size_t>(i)] == n - r + i)
            --i;
        if (i < 0) break;
        ++chosen[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < r; ++j)
            chosen[static_cast<std::size_t>(j)] = chosen[static_cast<std::size_t>(j - 1)] + 1;
    }
    return result;
}
