#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct SDL_Surface;

namespace sdl {

// Surfaces shared between the frame thread and the thread that makes
// picture copies; freed by whichever lets go last.
using SharedSurface = std::shared_ptr<SDL_Surface>;
SharedSurface Share(SDL_Surface* surface);

// A PNG file's picture size from its header alone (no decoding): nothing
// when the file cannot be read or is not a PNG.
std::optional<std::pair<int, int>> PictureFileSize(const std::filesystem::path& file);

// The picture of a PNG file as 32-bit ARGB, straight alpha, as SDL2_image
// reads it; null (with `error` set) when it cannot be read. Safe to call
// from any thread.
SDL_Surface* DecodePicture(const std::filesystem::path& file, std::string& error);

}  // namespace sdl
