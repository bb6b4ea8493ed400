#pragma once

#include "AudioBuffer.h"
#include "WavWriter.h"

namespace sounds {

// Peak and RMS of a signal, in dB relative to full scale.
struct Levels {
    double peakDb = -200.0;
    double rmsDb = -200.0;
};

// How the last frame of a loop joins its first frame, in 16-bit steps: the
// largest jump over the channels, and the RMS of all frame-to-frame steps.
struct Seam {
    double jump = 0.0;
    double typicalStep = 0.0;
    bool Smooth() const { return jump <= SMOOTH_FACTOR * typicalStep + 1.0; }

    // A jump up to twice the RMS step is indistinguishable from
    // the signal's own movement.
    static constexpr double SMOOTH_FACTOR = 2.0;
};

Levels Measure(const AudioBuffer& audio);
Levels Measure(const Pcm16& pcm);

// Scales the signal so its peak sits at `peakDb` dBFS. A silent buffer stays silent.
void NormalisePeak(AudioBuffer& audio, double peakDb);

// Raised-cosine fades at both ends, so a one-shot sound starts and stops at zero.
void FadeEnds(AudioBuffer& audio, double fadeInSeconds, double fadeOutSeconds);

// Rounds to 16 bits, saturating at full scale.
Pcm16 ToPcm16(const AudioBuffer& audio);

Seam MeasureSeam(const Pcm16& pcm);

}  // namespace sounds
