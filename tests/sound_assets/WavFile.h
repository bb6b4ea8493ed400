#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A 16-bit PCM WAV file as read back from disk, for checking generated assets.
struct WavFile {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;  // interleaved by frame

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    std::int16_t At(std::size_t frame, int channel) const {
        return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
    }
};

// Reads a RIFF/WAVE file holding integer PCM at 16 bits. On failure, returns
// nothing and says why in `error`.
std::optional<WavFile> ReadWav(const std::filesystem::path& path, std::string& error);

// Decodes an Ogg Vorbis file to 16-bit PCM in the same form.
std::optional<WavFile> ReadOgg(const std::filesystem::path& path, std::string& error);
