#include "PianoVoice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "NoiseSource.h"

namespace sounds {
namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr int MAX_PARTIALS = 16;
constexpr double HIGHEST_PARTIAL_HZ = 8000.0;
// Below this a partial is inaudible under the rest of the mix (-100 dB).
constexpr double SILENT = 1e-5;
// The two strings of a unison are this many cents apart; the slow beating
// between them is much of what makes a sustained note sound alive.
constexpr double UNISON_CENTS = 0.8;
constexpr double ATTACK_SECONDS = 0.0015;
constexpr double END_FADE_SECONDS = 0.003;

struct PartialSpec {
    double frequency;
    double amplitude;
    double decay;  // slow (aftersound) time constant, seconds
};

}  // namespace

std::vector<float> PianoVoice::Render(int midiNote, double velocity, std::size_t holdFrames) const {
    const double rate = m_sampleRate;
    velocity = std::clamp(velocity, 0.05, 1.0);
    const double f0 = 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
    // Stiffer strings in the treble stretch the partials more.
    const double inharmonicity = 0.00008 * std::pow(2.0, (midiNote - 40) / 18.0);
    const double sustain = std::clamp(4.0 * std::pow(110.0 / f0, 0.6), 0.5, 7.0);
    const double release = midiNote < 48 ? 0.22 : 0.13;
    const double brightness = 0.5 - 0.28 * velocity;  // per-partial rolloff, softer for quiet notes

    std::vector<PartialSpec> partials;
    double amplitudeSum = 0.0;
    for (int k = 1; k <= MAX_PARTIALS; ++k) {
        const double f = k * f0 * std::sqrt(1.0 + inharmonicity * k * k);
        if (f > std::min(HIGHEST_PARTIAL_HZ, 0.45 * rate)) break;
        // The hammer strikes near 1/8 of the string, which weakens the 8th partial.
        const double strike = 0.3 + 0.7 * std::abs(std::sin(std::numbers::pi * k / 8.0));
        double amplitude = strike * std::exp(-(k - 1) * brightness) / k;
        if (f > 2500.0) amplitude *= std::exp(-(f - 2500.0) / 2000.0);
        const double decay = sustain / (1.0 + 0.3 * (k - 1)) / (1.0 + f / 4000.0);
        partials.push_back({f, amplitude, decay});
        amplitudeSum += amplitude;
    }

    const double gain = 0.2 + 0.8 * std::pow(velocity, 1.4);
    const double slowest = partials.empty() ? 0.0 : partials.front().decay;
    const auto ringFrames = static_cast<std::size_t>(slowest * std::log(1.0 / SILENT) * rate);
    const auto releaseFrames = static_cast<std::size_t>(6.0 * release * rate);
    const std::size_t total = std::max<std::size_t>(std::min(holdFrames + releaseFrames, ringFrames), 64);
    std::vector<float> out(total, 0.0f);

    const double detune = std::pow(2.0, UNISON_CENTS / 1200.0);
    for (const PartialSpec& p : partials) {
        const double amplitude = gain * p.amplitude / amplitudeSum;
        const auto frames =
            std::min(total, static_cast<std::size_t>(p.decay * std::log(1.0 / SILENT) * rate));
        // Prompt sound (fast) and aftersound (slow), as in a real piano's decay.
        const double fastStep = std::exp(-1.0 / (0.2 * p.decay * rate));
        const double slowStep = std::exp(-1.0 / (p.decay * rate));
        double fast = 0.6 * amplitude;
        double slow = 0.4 * amplitude;
        // Two unit phasors rotated each frame: cheap, and exact enough in double.
        const double w1 = TWO_PI * p.frequency / rate;
        const double w2 = w1 * detune;
        const double c1 = std::cos(w1), s1 = std::sin(w1), c2 = std::cos(w2), s2 = std::sin(w2);
        double re1 = 1, im1 = 0, re2 = 1, im2 = 0;
        for (std::size_t n = 0; n < frames; ++n) {
            out[n] += static_cast<float>((fast + slow) * 0.5 * (im1 + im2));
            const double r1 = re1 * c1 - im1 * s1;
            im1 = im1 * c1 + re1 * s1;
            re1 = r1;
            const double r2 = re2 * c2 - im2 * s2;
            im2 = im2 * c2 + re2 * s2;
            re2 = r2;
            fast *= fastStep;
            slow *= slowStep;
        }
    }

    // Felt on steel: a few milliseconds of low-passed noise, louder and
    // brighter for harder strikes.
    NoiseSource noise(static_cast<std::uint32_t>(midiNote * 7919 + 17));
    const double cutoff = 1200.0 + 3000.0 * velocity;
    const double smoothing = 1.0 - std::exp(-TWO_PI * cutoff / rate);
    const auto knockFrames = std::min(total, static_cast<std::size_t>(0.03 * rate));
    double lowPassed = 0.0;
    for (std::size_t n = 0; n < knockFrames; ++n) {
        lowPassed += smoothing * (noise.Next() - lowPassed);
        const double t = n / rate;
        out[n] += static_cast<float>(0.1 * gain * velocity * std::exp(-t / 0.004) * lowPassed);
    }

    const auto attackFrames = static_cast<std::size_t>(ATTACK_SECONDS * rate);
    for (std::size_t n = 0; n < std::min(attackFrames, total); ++n) {
        out[n] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * n / attackFrames));
    }
    const double releaseStep = std::exp(-1.0 / (release * rate));
    double damper = 1.0;
    for (std::size_t n = std::min(holdFrames, total); n < total; ++n) {
        out[n] *= static_cast<float>(damper);
        damper *= releaseStep;
    }
    const auto fadeFrames = std::min(total, static_cast<std::size_t>(END_FADE_SECONDS * rate));
    for (std::size_t i = 0; i < fadeFrames; ++i) {
        out[total - 1 - i] *= static_cast<float>(static_cast<double>(i) / fadeFrames);
    }
    return out;
}

}  // namespace sounds
