/*
 * Adds sound events on top of whatever the mono buffer already holds, so events may overlap and be
 * added in any order. Each method turns its start time into a frame through `FirstFrame`, then
 * works forward until the event or the buffer ends. Tones, bells and noise are computed sample by
 * sample and shaped by an `Envelope`, while piano notes are rendered whole by `PianoVoice` and
 * then mixed in.
 */
#include "EffectSynth.h"

#include <cmath>
#include <numbers>

#include "NoiseSource.h"
#include "PianoVoice.h"

namespace sounds {
namespace {
constexpr double TWO_PI = 2.0 * std::numbers::pi;
}

// Rounds up, so a fractional last frame gets a place: 0.25 s at 11025 Hz is 2756.25 and gives 2757
// frames.
EffectSynth::EffectSynth(int sampleRate, double seconds)
    : m_buffer(sampleRate, 1, static_cast<std::size_t>(std::ceil(seconds * sampleRate))) {}

std::size_t EffectSynth::FirstFrame(double start) const {
    return static_cast<std::size_t>(std::lround(start * m_buffer.sampleRate));
}

void EffectSynth::AddTone(double start, double frequency, double endFrequency, const Envelope& envelope,
                          double amplitude, std::initializer_list<Partial> partials) {
    const double rate = m_buffer.sampleRate;
    const std::size_t first = FirstFrame(start);
    // Rate of change of the logarithm of the frequency. From 440 to 880 Hz over 0.5 s it is about
    // 1.386, so halfway through the factor is 1.414 and the pitch 622 Hz.
    const double glide = std::log(endFrequency / frequency) / envelope.length;
    double phase = 0.0;  // of the fundamental, in cycles
    for (std::size_t i = first; i < m_buffer.Frames(); ++i) {
        const double t = static_cast<double>(i - first) / rate;
        if (t >= envelope.length) break;
        const double shape = envelope.At(t);
        double sum = 0.0;
        for (const Partial& p : partials) {
            // `shape` already holds one exponential decay, so only the excess speed is applied
            // here: a `decaySpeed` of 1 gives a factor of 1, and 3 makes the partial decay three
            // times as fast in all.
            const double own = std::exp(-t * (p.decaySpeed - 1.0) / envelope.decay);
            sum += p.amplitude * own * std::sin(TWO_PI * p.ratio * phase);
        }
        m_buffer.At(i, 0) += static_cast<float>(amplitude * shape * sum);
        // Summing the phase step by step keeps the wave continuous while the frequency moves;
        // multiplying the current frequency by `t` would give the wrong pitch during a glide.
        phase += frequency * std::exp(glide * t) / rate;
    }
}

void EffectSynth::AddBell(double start, double frequency, const Envelope& envelope, double amplitude,
                          double ratio, double index) {
    const double rate = m_buffer.sampleRate;
    const std::size_t first = FirstFrame(start);
    for (std::size_t i = first; i < m_buffer.Frames(); ++i) {
        const double t = static_cast<double>(i - first) / rate;
        if (t >= envelope.length) break;
        const double modIndex = index * std::exp(-t / (envelope.decay * 0.25));
        const double modulator = std::sin(TWO_PI * frequency * ratio * t);
        const double value = std::sin(TWO_PI * frequency * t + modIndex * modulator);
        m_buffer.At(i, 0) += static_cast<float>(amplitude * envelope.At(t) * value);
    }
}

void EffectSynth::AddNoise(double start, const Envelope& envelope, double amplitude, Biquad::Kind kind,
                           double frequency, double endFrequency, double q, std::uint32_t seed) {
    const double rate = m_buffer.sampleRate;
    const std::size_t first = FirstFrame(start);
    NoiseSource noise(seed);
    Biquad filter(kind, rate);
    const double glide = std::log(endFrequency / frequency) / envelope.length;
    for (std::size_t i = first; i < m_buffer.Frames(); ++i) {
        const std::size_t n = i - first;
        const double t = static_cast<double>(n) / rate;
        if (t >= envelope.length) break;
        // Retuning needs trigonometry, so it is done once per 16 samples. The first pass has `n`
        // at 0, which tunes the filter before it processes anything.
        if (n % 16 == 0) filter.Tune(frequency * std::exp(glide * t), q);
        // The envelope is applied after the filter, so the filter's own ringing
        // cannot leave anything audible past the end of the event.
        const float filtered = filter.Process(noise.Next());
        m_buffer.At(i, 0) += static_cast<float>(amplitude * envelope.At(t) * filtered);
    }
}

void EffectSynth::AddPiano(double start, int midiNote, double velocity, double hold, double amplitude) {
    const PianoVoice voice(m_buffer.sampleRate);
    const std::vector<float> note =
        voice.Render(midiNote, velocity, static_cast<std::size_t>(hold * m_buffer.sampleRate));
    const std::size_t first = FirstFrame(start);
    // A note that runs past the end of the buffer is cut off there.
    for (std::size_t n = 0; n < note.size() && first + n < m_buffer.Frames(); ++n) {
        m_buffer.At(first + n, 0) += static_cast<float>(amplitude * note[n]);
    }
}

}  // namespace sounds
