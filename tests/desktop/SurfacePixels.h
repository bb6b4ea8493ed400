#pragma once

#include <SDL2/SDL.h>

#include <cstring>

// Whether two surfaces hold the same pixels (both null counts as the same).
inline bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b) return a == b;
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    const int rowBytes = a->w * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                        static_cast<const char*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(rowBytes)))
            return false;
    return true;
}
