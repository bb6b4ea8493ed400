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

// Sprite names are relative paths inside the asset folder, never outside it.
bool SafeSpriteName(const std::string& name);
// The file a sprite name stands for: "<folder>/<name>.png", else
// "<folder>/cards/<name>.png"; empty when there is none or the name is not
// safe.
std::filesystem::path SpriteFile(const std::filesystem::path& folder, const std::string& name);

// A PNG file's picture size from its header alone (no decoding): nothing
// when the file cannot be read or is not a PNG.
std::optional<std::pair<int, int>> PictureFileSize(const std::filesystem::path& file);

// The picture of a PNG file as 32-bit ARGB, straight alpha, as SDL2_image
// reads it; null (with `error` set) when it cannot be read. Safe to call
// from any thread.
SDL_Surface* DecodePicture(const std::filesystem::path& file, std::string& error);

}  // namespace sdl
