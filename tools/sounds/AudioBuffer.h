/*
 * Holds audio as one flat vector in which the channel samples of a frame sit side by side. Frame
 * and channel indices map to `frame * channels + channel`, so in stereo frame 3, channel 1 is
 * element 7.
 */
#pragma once

#include <cstddef>
#include <vector>

namespace sounds {

// Floating-point audio, interleaved by frame, nominal range -1..1.
struct AudioBuffer {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    AudioBuffer() = default;
    AudioBuffer(int rate, int channelCount, std::size_t frameCount)
        : sampleRate(rate),
          channels(channelCount),
          samples(frameCount * static_cast<std::size_t>(channelCount)) {}

    // Divides by `channels`, so that must not be zero; an empty buffer gives 0 frames.
    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
    float& At(std::size_t frame, int channel) {
        return samples[frame * static_cast<std::size_t>(channels) + channel];
    }
    float At(std::size_t frame, int channel) const {
        return samples[frame * static_cast<std::size_t>(channels) + channel];
    }
};

}  // namespace sounds
