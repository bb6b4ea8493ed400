/*
 * Measures levels, scales and fades floating-point audio, converts it to 16 bits and checks how
 * well a loop's ends meet. Both `Measure` overloads share one template and differ only in the
 * value that counts as full scale.
 */
#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {
namespace {

constexpr double FULL_SCALE = 32767.0;

double ToDb(double linear) {
    // Silence has no logarithm, so it gets a floor of -200 dB.
    return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0;
}

template <typename Sample>
Levels MeasureSamples(const std::vector<Sample>& samples, double fullScale) {
    if (samples.empty()) return {};
    double peak = 0.0, energy = 0.0;
    for (Sample s : samples) {
        const double v = static_cast<double>(s) / fullScale;
        peak = std::max(peak, std::abs(v));
        energy += v * v;
    }
    return {ToDb(peak), ToDb(std::sqrt(energy / static_cast<double>(samples.size())))};
}

}  // namespace

Levels Measure(const AudioBuffer& audio) {
    return MeasureSamples(audio.samples, 1.0);
}
Levels Measure(const Pcm16& pcm) {
    return MeasureSamples(pcm.samples, FULL_SCALE);
}

void NormalisePeak(AudioBuffer& audio, double peakDb) {
    float peak = 0.0f;
    for (float s : audio.samples)
        peak = std::max(peak, std::abs(s));
    // A silent or empty buffer has no peak to divide by.
    if (peak <= 0.0f) return;
    // For a target of -6 dB and a peak of 0.25, the target is about 0.501 and the scale about
    // 2.005.
    const auto scale = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
    for (float& s : audio.samples)
        s *= scale;
}

void FadeEnds(AudioBuffer& audio, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t frames = audio.Frames();
    const auto fade = [&](std::size_t length, bool atStart) {
        length = std::min(length, frames);
        for (std::size_t i = 0; i < length; ++i) {
            // The gain starts at exactly 0 on the outermost frame; a fade of 4 frames uses 0,
            // 0.146, 0.5 and 0.854. Where the two fades overlap in a short sound, their gains
            // multiply.
            const auto g = static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / length));
            const std::size_t frame = atStart ? i : frames - 1 - i;
            for (int c = 0; c < audio.channels; ++c)
                audio.At(frame, c) *= g;
        }
    };
    fade(static_cast<std::size_t>(fadeInSeconds * audio.sampleRate), true);
    fade(static_cast<std::size_t>(fadeOutSeconds * audio.sampleRate), false);
}

Pcm16 ToPcm16(const AudioBuffer& audio) {
    Pcm16 pcm{audio.sampleRate, audio.channels, {}};
    pcm.samples.reserve(audio.samples.size());
    for (float s : audio.samples) {
        // The range is symmetric, so -32768 is never produced. Clamping must come before the cast,
        // since larger values do not fit the type.
        const double v = std::clamp(std::round(s * FULL_SCALE), -FULL_SCALE, FULL_SCALE);
        pcm.samples.push_back(static_cast<std::int16_t>(v));
    }
    return pcm;
}

Seam MeasureSeam(const Pcm16& pcm) {
    const std::size_t channels = static_cast<std::size_t>(pcm.channels);
    const std::size_t frames = pcm.samples.size() / channels;
    Seam seam;
    if (frames < 2) return seam;
    double energy = 0.0;
    // Samples are interleaved, so going back by `channels` reaches the same channel in the
    // previous frame.
    for (std::size_t i = channels; i < pcm.samples.size(); ++i) {
        const double step = pcm.samples[i] - pcm.samples[i - channels];
        energy += step * step;
    }
    seam.typicalStep = std::sqrt(energy / static_cast<double>((frames - 1) * channels));
    for (std::size_t c = 0; c < channels; ++c) {
        // Compares each channel's first sample with its last, the step heard when the loop
        // repeats.
        const double jump = pcm.samples[c] - pcm.samples[(frames - 1) * channels + c];
        seam.jump = std::max(seam.jump, std::abs(jump));
    }
    return seam;
}

}  // namespace sounds
