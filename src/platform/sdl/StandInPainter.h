#pragma once

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace sdl {

// Draws a picture at a size it has no copy of, quickly, for a window drawn by
// SDL's software renderer: stretched without filtering into a scratch
// picture, read back, and blended straight into the window's surface. SDL's
// own scaled and faded copies filter and convert pixel by pixel, several
// times slower; a stand-in shown for a frame, until the picture's copy at
// that size is made, need not be filtered.
class StandInPainter {
public:
    StandInPainter() = default;
    ~StandInPainter();
    StandInPainter(const StandInPainter&) = delete;
    StandInPainter& operator=(const StandInPainter&) = delete;

    // Draws `texture` stretched over `dst` into `target` (the surface
    // `renderer` draws into, 32-bit XRGB or ARGB), inside `clip`, its colour
    // and alpha scaled by `mod`. False when it cannot (the caller then draws
    // it the usual way).
    bool Draw(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture, const SDL_Rect& dst,
              const SDL_Rect& clip, SDL_Color mod, SDL_RendererFlip flip);
    // Frees the scratch picture (the renderer it belongs to is going away).
    void Clear();

private:
    SDL_Texture* Scratch(SDL_Renderer* renderer, int width, int height);

    SDL_Texture* m_scratch = nullptr;
    int m_scratchWidth = 0;
    int m_scratchHeight = 0;
    std::vector<std::uint32_t> m_pixels;
};

}  // namespace sdl
