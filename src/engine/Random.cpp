/*
 * Keeps one generator state for the whole process and turns its raw 64-bit words into bounded
 * integers and floats. Both integer ranges go through Below, which may take several words, while
 * Value takes exactly one. Seeding replaces the four state words and restarts the draw count.
 */
#include "engine/Random.h"

#include <random>

namespace engine {
namespace {

// xoshiro256** with a splitmix64 seeding.
struct State {
    // The starting words are not all zero: this generator would stay at zero forever from an
    // all-zero state.
    std::uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                          0x2545F4914F6CDD1Dull};
    // Counts calls for a number, not raw words, so a rejected word in Below adds nothing.
    std::uint64_t draws = 0;
};

State g_state;

// k must lie in 1 to 63, since a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Uniform in [0, bound), bound below 2^32, without modulo bias (Lemire's
// multiply-and-reject on 32-bit draws).
std::uint64_t Below(std::uint64_t bound, std::uint64_t (*next)()) {
    // This is 2^32 mod bound, the number of low halves to reject. For bound 6 it is 4, so low
    // halves 0 to 3 are drawn again. A bound of zero would divide by zero; Range returns early for
    // that case.
    auto threshold = static_cast<std::uint32_t>((0x100000000ull - bound) % bound);
    for (;;) {
        std::uint64_t m = (next() >> 32) * bound;
        if (static_cast<std::uint32_t>(m) >= threshold) return m >> 32;
    }
}

}  // namespace

std::uint64_t Random::Next() {
    auto& s = g_state.s;
    std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    ++g_state.draws;
    if (min == max) return min;
    if (min < max) {
        // Widened before subtracting, because the distance between two ints can exceed the int
        // range.
        auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(Below(span, &Random::Next)));
    }
    // Range(5, 2) has span 3 and gives 5, 4 or 3.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(min - static_cast<std::int64_t>(Below(span, &Random::Next)));
}

float Random::Value() {
    ++g_state.draws;
    // The top 24 bits are divided by 2^24 - 1, the largest they can be, so exactly 1 can be
    // reached.
    return static_cast<float>(static_cast<double>(Next() >> 40) / static_cast<double>((1ull << 24) - 1));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& word : g_state.s)
        word = SplitMix(x);
    g_state.draws = 0;
}

std::uint64_t Random::SeedFromEntropy() {
    std::random_device device;
    // Kept below 2^53 so that the seed reads the same in every JSON reader.
    const std::uint64_t seed =
        ((static_cast<std::uint64_t>(device()) << 32) | static_cast<std::uint64_t>(device())) &
        ((1ull << 53) - 1);
    Seed(seed);
    return seed;
}

std::uint64_t Random::Draws() {
    return g_state.draws;
}

}  // namespace engine
