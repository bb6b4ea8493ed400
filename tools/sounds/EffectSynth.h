#pragma once

#include <cstdint>
#include <initializer_list>

#include "AudioBuffer.h"
#include "Biquad.h"
#include "Envelope.h"

namespace sounds {

// One sine component of a tone: frequency ratio to the fundamental, relative
// amplitude, and how much faster than the tone's envelope it dies away.
struct Partial {
    double ratio = 1.0;
    double amplitude = 1.0;
    double decaySpeed = 1.0;
};

// Mixes the building blocks of the short effects into a mono buffer. Every
// block is shaped by an envelope that is silent at both of its ends, so the
// mix never jumps.
class EffectSynth {
public:
    EffectSynth(int sampleRate, double seconds);

    // A tone of sine partials, optionally gliding exponentially from
    // `frequency` to `endFrequency` over the envelope's length.
    void AddTone(double start, double frequency, double endFrequency, const Envelope& envelope,
                 double amplitude, std::initializer_list<Partial> partials);

    // A two-operator FM bell: the modulation index fades faster than the tone,
    // so the strike is bright and the ring is pure.
    void AddBell(double start, double frequency, const Envelope& envelope, double amplitude, double ratio,
                 double index);

    // Filtered white noise; the filter's centre glides from `frequency` to
    // `endFrequency`.
    void AddNoise(double start, const Envelope& envelope, double amplitude, Biquad::Kind kind,
                  double frequency, double endFrequency, double q, std::uint32_t seed);

    // A piano note held for `hold` seconds, then released.
    void AddPiano(double start, int midiNote, double velocity, double hold, double amplitude);

    AudioBuffer& Buffer() { return m_buffer; }

private:
    std::size_t FirstFrame(double start) const;

    AudioBuffer m_buffer;
};

}  // namespace sounds
