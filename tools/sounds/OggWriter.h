#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "WavWriter.h"

namespace sounds {

// Encodes 16-bit PCM as an Ogg Vorbis file at a variable bit rate of the
// given quality (-0.1 smallest … 1.0 best). The stream ends at the exact last
// sample, so a loop stays as long as it was rendered. Returns the bytes
// written, or nothing when the file could not be encoded or written.
std::optional<std::uintmax_t> WriteOgg(const std::filesystem::path& path, const Pcm16& pcm, float quality);

}  // namespace sounds
