#pragma once

#include <cmath>
#include <numbers>

namespace sounds {

// Amplitude shape of one sound event: a raised-cosine attack, an exponential
// decay, and a raised-cosine release over the last `release` seconds so the
// event is exactly silent at both of its ends.
struct Envelope {
    double attack = 0.002;
    double decay = 1.0;  // time constant in seconds
    double release = 0.01;
    double length = 0.1;  // whole event, release included

    double At(double t) const {
        if (t <= 0.0 || t >= length) return 0.0;
        double g = std::exp(-t / decay);
        if (t < attack) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
        const double untilEnd = length - t;
        if (untilEnd < release) g *= 0.5 - 0.5 * std::cos(std::numbers::pi * untilEnd / release);
        return g;
    }
};

}  // namespace sounds
