#pragma once

#include <filesystem>
#include <optional>

namespace vorbis {

// Length in seconds of an Ogg Vorbis file, from its sample count (the last
// page's position) and its rate; nothing is decoded. Empty when the file
// cannot be read as Ogg Vorbis.
std::optional<double> OggSeconds(const std::filesystem::path& file);

}  // namespace vorbis
