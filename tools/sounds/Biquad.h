#pragma once

namespace sounds {

// Second-order filter in direct form I with the usual audio-cookbook designs.
// Coefficients may be changed between samples for sweeps; the state is kept.
class Biquad {
public:
    enum class Kind { LOW_PASS, HIGH_PASS, BAND_PASS };

    Biquad(Kind kind, double sampleRate) : m_kind(kind), m_sampleRate(sampleRate) {}

    void Tune(double frequency, double q);
    float Process(float x);

private:
    Kind m_kind;
    double m_sampleRate;
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

}  // namespace sounds
