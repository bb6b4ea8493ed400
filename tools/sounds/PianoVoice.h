#pragma once

#include <cstddef>
#include <vector>

namespace sounds {

// A piano-like note by additive synthesis: stretched (slightly inharmonic)
// partials, each with a two-stage exponential decay and a pair of slightly
// detuned strings; a short felt-hammer noise at the strike; and a damper
// release after the key is let go.
class PianoVoice {
public:
    explicit PianoVoice(int sampleRate) : m_sampleRate(sampleRate) {}

    // Mono note, silent at its first and last sample. `velocity` is 0..1 and
    // sets loudness and brightness; the peak stays below 1.
    std::vector<float> Render(int midiNote, double velocity, std::size_t holdFrames) const;

private:
    int m_sampleRate;
};

}  // namespace sounds
