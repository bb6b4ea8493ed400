#pragma once

#include <vector>

#include "AudioBuffer.h"

namespace sounds {

// A small room: parallel damped comb filters into series all-pass filters per
// channel (the classic Schroeder layout), with slightly different delays left
// and right for width.
class Reverb {
public:
    Reverb(int sampleRate, double feedback, double damping);

    // Adds the room to a stereo loop as if it had been playing forever: the
    // filters first run once over the loop to fill up, so the tail of the last
    // bar rings into the first and the seam stays continuous.
    void ApplyToLoop(AudioBuffer& loop, double wet);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t index = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t index = 0;
    };
    struct Channel {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
    };

    float Process(Channel& channel, float input);

    float m_feedback;
    float m_damping;
    Channel m_channels[2];
};

}  // namespace sounds
