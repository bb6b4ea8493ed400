#pragma once

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rect.h>

struct SDL_Surface;

namespace sdl {

// Blends `color` (straight alpha) over the rectangle `r` of a 32-bit ARGB or
// XRGB surface, which must lie inside it: each colour channel becomes
// (d * (255 - a) + c * a + 128) / 256, rounded down, and alpha stays opaque,
// as the frame's does. Four pixels at a time where the processor has SSE2,
// with the same numbers as one at a time.
void BlendRect(SDL_Surface* surface, const SDL_Rect& r, SDL_Color color);

}  // namespace sdl
