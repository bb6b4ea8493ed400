#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace sounds {

// 16-bit PCM samples, interleaved by frame.
struct Pcm16 {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;
};

// Writes a canonical 44-byte-header RIFF/WAVE file. Returns the number of bytes
// written, or nothing when the file could not be written completely.
std::optional<std::uintmax_t> WriteWav(const std::filesystem::path& path, const Pcm16& pcm);

}  // namespace sounds
