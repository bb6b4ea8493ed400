#pragma once

#include <cstdint>

struct SDL_Surface;

namespace sdl {

// Copies a surface's pixels into `rgba` as RGBA bytes, top row first and
// rows packed, the same bytes SDL_ConvertPixels gives for
// SDL_PIXELFORMAT_RGBA32, in a single pass fast enough for reading back a
// whole frame within it. Handles the formats frames are drawn in (ARGB8888,
// and RGB888, read as opaque); false, with nothing written, for any other
// format or a surface that must be locked.
bool ReadRgba(const SDL_Surface& surface, std::uint8_t* rgba);

}  // namespace sdl
