#pragma once

#include <string>

#include "engine/Renderer.h"

namespace sdl {

// Writes a frame read back from the renderer as a PNG file (8-bit RGBA,
// with libpng). The file appears whole or not at all: it is written beside the
// target and renamed over it. False, with the reason in the log, on failure.
bool SavePng(const engine::PixelImage& image, const std::string& path);

}  // namespace sdl
