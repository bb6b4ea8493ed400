/*
 * Computes the coefficients of a second-order filter and runs samples through it one at a time.
 * `Tune` rewrites only the coefficients and leaves the four history values alone, so it can be
 * called in mid-signal.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

void Biquad::Tune(double frequency, double q) {
    // Keeps the frequency under half the sample rate; at 44100 Hz the ceiling is 19845 Hz.
    frequency = std::clamp(frequency, 10.0, m_sampleRate * 0.45);
    const double w = 2.0 * std::numbers::pi * frequency / m_sampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (m_kind) {
        case Kind::LOW_PASS:
            b0 = (1 - c) / 2;
            b1 = 1 - c;
            b2 = (1 - c) / 2;
            break;
        case Kind::HIGH_PASS:
            b0 = (1 + c) / 2;
            b1 = -(1 + c);
            b2 = (1 + c) / 2;
            break;
        case Kind::BAND_PASS:  // constant 0 dB peak gain
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    const double a0 = 1 + alpha;
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = -2 * c / a0;
    m_a2 = (1 - alpha) / a0;
}

float Biquad::Process(float x) {
    const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    // The older value must be moved before the newer one is overwritten.
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return static_cast<float>(y);
}

}  // namespace sounds
