#pragma once

#include <cstdint>

namespace engine {

// The process-wide pseudo-random source. The game never seeds it; the program
// seeds it at start-up from the operating system's entropy (or from a seed it
// was given, so that a run can be repeated) and tests seed it.
// The draws are our own (not std distributions) so that a seed gives the same
// sequence with every standard library.
class Random {
public:
    // Uniform integer in [min, max). An empty range gives min; a reversed range
    // gives a value in (max, min].
    static int Range(int min, int max);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float Value();

    static void Seed(std::uint64_t seed);
    // Seeds from the operating system's entropy; returns the seed used, which
    // Seed() takes to repeat the same draws.
    static std::uint64_t SeedFromEntropy();
    static std::uint64_t Draws();

private:
    static std::uint64_t Next();
};

}  // namespace engine
