#pragma once

#include <cstdint>

namespace sounds {

// Deterministic white noise (xorshift32), so every build writes identical files.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : m_state(seed != 0 ? seed : 0x9e3779b9u) {}

    // Uniform in [-1, 1).
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    std::uint32_t m_state;
};

}  // namespace sounds
