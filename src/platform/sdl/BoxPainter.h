#pragma once

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rect.h>

#include <map>
#include <utility>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sdl {

// Filled and outlined boxes with optionally rounded corners. Straight parts
// are filled rectangles; the corners come from small anti-aliased tiles,
// made once per radius and width and tinted when drawn. The parts never
// overlap, so translucent boxes blend evenly.
class BoxPainter {
public:
    BoxPainter() = default;
    ~BoxPainter();
    BoxPainter(const BoxPainter&) = delete;
    BoxPainter& operator=(const BoxPainter&) = delete;

    void Fill(SDL_Renderer* renderer, const SDL_Rect& box, int radius, SDL_Color color);
    // A border `width` pixels wide along the inside of the box.
    void Outline(SDL_Renderer* renderer, const SDL_Rect& box, int radius, int width, SDL_Color color);
    // Frees the corner tiles (the renderer they belong to is going away).
    void Clear();
    // The surface a software renderer draws into, or null. Translucent
    // rectangles are then blended straight into it, much faster than the
    // renderer's own blending.
    void SetSurface(SDL_Surface* surface) { m_surface = surface; }

private:
    // A (2c x 2c) tile, c = max(radius, width), holding the four corners of a
    // rounded square; width 0 means filled.
    SDL_Texture* Corners(SDL_Renderer* renderer, int radius, int width);
    void FillRect(SDL_Renderer* renderer, int x, int y, int w, int h, SDL_Color color);
    void DrawCorners(SDL_Renderer* renderer, const SDL_Rect& box, int radius, int width, int size,
                     SDL_Color color);

    std::map<std::pair<int, int>, SDL_Texture*> m_corners;
    SDL_Surface* m_surface = nullptr;
};

}  // namespace sdl
