#pragma once

struct SDL_Surface;

namespace sdl {

// A copy of a 32-bit ARGB picture at another size: shrinking averages the
// source pixels each target pixel covers, enlarging interpolates linearly.
// Colours are weighted by their alpha, so transparent edges keep no dark
// fringe. Null when the sizes are not positive or memory runs out.
SDL_Surface* Resample(SDL_Surface* source, int width, int height);

}  // namespace sdl
