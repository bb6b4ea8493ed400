/*
 * Adds room sound to a loop by running each channel sample by sample through four parallel combs,
 * whose sum then passes two all-pass stages in series. The delay lines and their positions live in
 * the object and carry over from one sample to the next, which is what lets ApplyToLoop prime them
 * with a first pass.
 */
#include "Reverb.h"

#include <cmath>

namespace sounds {
namespace {

// Delays in frames at 44.1 kHz, mutually prime-ish so the echoes do not pile up.
constexpr int COMB_DELAYS[] = {1116, 1188, 1277, 1356};
constexpr int ALL_PASS_DELAYS[] = {556, 441};
constexpr int STEREO_SPREAD = 23;
constexpr float ALL_PASS_FEEDBACK = 0.5f;
constexpr float INPUT_GAIN = 0.05f;

// Keeps the delay times the same at other rates: 1116 frames at 44.1 kHz become 558 at 22.05 kHz.
// The result must be at least 1, because Process indexes the line and wraps by its size.
std::size_t Scaled(int delay, int sampleRate) {
    return static_cast<std::size_t>(std::lround(delay * sampleRate / 44100.0));
}

}  // namespace

Reverb::Reverb(int sampleRate, double feedback, double damping)
    : m_feedback(static_cast<float>(feedback)), m_damping(static_cast<float>(damping)) {
    for (int c = 0; c < 2; ++c) {
        const int spread = c * STEREO_SPREAD;
        for (int delay : COMB_DELAYS)
            m_channels[c].combs.push_back({std::vector<float>(Scaled(delay + spread, sampleRate)), 0, 0.0f});
        for (int delay : ALL_PASS_DELAYS)
            m_channels[c].allPasses.push_back({std::vector<float>(Scaled(delay + spread, sampleRate)), 0});
    }
}

float Reverb::Process(Channel& channel, float input) {
    float out = 0.0f;
    for (Comb& comb : channel.combs) {
        const float delayed = comb.line[comb.index];
        // A one-pole low-pass inside the feedback path, so each repeat comes back duller. Its gain
        // at low frequencies is 1, so feedback must stay below 1 for the tail to die away.
        comb.store = delayed * (1.0f - m_damping) + comb.store * m_damping;
        comb.line[comb.index] = input * INPUT_GAIN + comb.store * m_feedback;
        comb.index = (comb.index + 1) % comb.line.size();
        out += delayed;
    }
    for (AllPass& pass : channel.allPasses) {
        const float delayed = pass.line[pass.index];
        // A lone input of 1 comes out as -1 at once, then 1, 0.5, 0.25 and so on, one delay apart.
        pass.line[pass.index] = out + delayed * ALL_PASS_FEEDBACK;
        pass.index = (pass.index + 1) % pass.line.size();
        out = delayed - out;
    }
    return out;
}

void Reverb::ApplyToLoop(AudioBuffer& loop, double wet) {
    const std::size_t frames = loop.Frames();
    // Mono uses only the left filters; channels past the second stay dry.
    const int channels = loop.channels < 2 ? 1 : 2;
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c)
            Process(m_channels[c], loop.At(i, c));
    }
    const auto gain = static_cast<float>(wet);
    for (std::size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            float& sample = loop.At(i, c);
            // The sample is passed by value, so the filters see the dry signal before the echo is
            // added.
            sample += gain * Process(m_channels[c], sample);
        }
    }
}

}  // namespace sounds
