/*
 * Draws a box as a few plain rectangles plus four corner pieces cut from a cached tile. Fill and
 * Outline clamp the radius and border to the box, send the straight parts to FillRect and the
 * corners to DrawCorners, which gets its tile from Corners. The tiles are keyed by radius and
 * width alone, not by renderer, so call Clear before drawing with a different one.
 */
#include "platform/sdl/BoxPainter.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/SurfaceBlend.h"

namespace sdl {
namespace {

// Coverage of a point by a rounded square [0, size]^2 with corner radius r.
bool InsideRounded(float x, float y, float size, float r) {
    if (x < 0 || y < 0 || x > size || y > size) return false;
    if (r <= 0) return true;
    // The point is compared with the nearest point of the inner square [r, size - r]^2, so only
    // corner areas can fail. With size 8 and r 4, (0.5, 0.5) is measured from (4, 4): 24.5 > 16,
    // so it is outside. std::clamp needs r to be at most size / 2.
    float cx = std::clamp(x, r, size - r);
    float cy = std::clamp(y, r, size - r);
    float dx = x - cx;
    float dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

void SetColor(SDL_Renderer* renderer, SDL_Color c) {
    // An opaque colour gives the same pixels without blending, for less work.
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

}  // namespace

void BoxPainter::FillRect(SDL_Renderer* renderer, int x, int y, int w, int h, SDL_Color color) {
    if (w <= 0 || h <= 0) return;
    SDL_Rect r{x, y, w, h};
    // Direct blending is limited to these two 32-bit layouts; other formats, and opaque colours,
    // go through the renderer.
    if (m_surface && color.a < 255 &&
        (m_surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
         m_surface->format->format == SDL_PIXELFORMAT_RGB888)) {
        SDL_Rect bounds{0, 0, m_surface->w, m_surface->h};
        // Writing to the surface bypasses the renderer, so its clip rectangle has to be applied by
        // hand here.
        if (SDL_RenderIsClipEnabled(renderer)) SDL_RenderGetClipRect(renderer, &bounds);
        SDL_Rect screen{0, 0, m_surface->w, m_surface->h};
        SDL_Rect part{};
        if (!SDL_IntersectRect(&bounds, &screen, &bounds) || !SDL_IntersectRect(&r, &bounds, &part)) return;
        // What the renderer has queued goes first.
        SDL_RenderFlush(renderer);
        BlendRect(m_surface, part, color);
        return;
    }
    SetColor(renderer, color);
    SDL_RenderFillRect(renderer, &r);
}

BoxPainter::~BoxPainter() {
    Clear();
}

// Must run while the renderer still exists: SDL_DestroyRenderer frees its textures itself, which
// would leave dangling pointers in the map.
void BoxPainter::Clear() {
    for (auto& [key, texture] : m_corners)
        if (texture) SDL_DestroyTexture(texture);
    m_corners.clear();
}

SDL_Texture* BoxPainter::Corners(SDL_Renderer* renderer, int radius, int width) {
    auto key = std::make_pair(radius, width);
    auto it = m_corners.find(key);
    if (it != m_corners.end()) return it->second;
    // Each quarter must hold both the curve and the border: radius 8 with width 2 gives a 16 x 16
    // tile, radius 3 with width 5 a 10 x 10 one.
    const int c = std::max(radius, width);
    const int size = 2 * c;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888)) {
        constexpr int kSamples = 4;
        const float outer = static_cast<float>(radius);
        const float inner = static_cast<float>(std::max(0, radius - width));
        const float t = static_cast<float>(width);
        const float fsize = static_cast<float>(size);
        auto coverage = [&](int x, int y) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
                    float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
                    bool in = InsideRounded(px, py, fsize, outer);
                    // A border is the outer shape minus an inner one moved in by the width. For
                    // radius 8 and width 2, the inner square has side 12 and radius 6.
                    if (in && width > 0) in = !InsideRounded(px - t, py - t, fsize - 2 * t, inner);
                    hits += in ? 1 : 0;
                }
            }
            // White pixels carry the coverage in alpha alone, so the colour modulation can tint
            // one tile to any colour. 8 hits of 16 give alpha 127.
            return (static_cast<Uint32>(hits * 255 / (kSamples * kSamples)) << 24) | 0x00FFFFFFu;
        };
        auto pixel = [&](int x, int y) -> Uint32& {
            return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
        };
        // The square is symmetric about both middles, and for tiles this
        // small every sample's arithmetic is exact (eighths of a pixel,
        // squared), so one corner computed and mirrored is the same numbers
        // as all four computed.
        constexpr int kMirroredUpTo = 256;
        const int computed = c <= kMirroredUpTo ? c : size;
        for (int y = 0; y < computed; ++y) {
            for (int x = 0; x < computed; ++x) {
                const Uint32 value = coverage(x, y);
                pixel(x, y) = value;
                if (computed == c) {
                    pixel(size - 1 - x, y) = value;
                    pixel(x, size - 1 - y) = value;
                    pixel(size - 1 - x, size - 1 - y) = value;
                }
            }
        }
        texture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // A failed tile is stored as null too, so it is not attempted again until Clear.
    m_corners.emplace(key, texture);
    return texture;
}

void BoxPainter::DrawCorners(SDL_Renderer* renderer, const SDL_Rect& box, int radius, int width, int size,
                             SDL_Color color) {
    SDL_Texture* tile = Corners(renderer, radius, width);
    if (!tile) return;
    // The tile is shared by boxes of different colours, so both modulations are set before every
    // use.
    SDL_SetTextureColorMod(tile, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tile, color.a);
    const int right = box.x + box.w - size;
    const int bottom = box.y + box.h - size;
    // The source quarters are right only if size equals the tile's own max(radius, width), which
    // both callers pass.
    const SDL_Rect parts[4][2] = {
        {{0, 0, size, size}, {box.x, box.y, size, size}},
        {{size, 0, size, size}, {right, box.y, size, size}},
        {{0, size, size, size}, {box.x, bottom, size, size}},
        {{size, size, size, size}, {right, bottom, size, size}},
    };
    for (const auto& part : parts)
        SDL_RenderCopy(renderer, tile, &part[0], &part[1]);
}

void BoxPainter::Fill(SDL_Renderer* renderer, const SDL_Rect& box, int radius, SDL_Color color) {
    if (box.w <= 0 || box.h <= 0 || color.a == 0) return;
    // Half the shorter side is the largest radius whose corners do not overlap: a 10 x 6 box asked
    // for radius 20 gets 3.
    const int r = std::clamp(radius, 0, std::min(box.w, box.h) / 2);
    if (r == 0) {
        FillRect(renderer, box.x, box.y, box.w, box.h, color);
        return;
    }
    // A 20 x 10 box with r = 3 becomes a 20 x 4 middle band and 14 x 3 bands above and below,
    // leaving four 3 x 3 corners.
    FillRect(renderer, box.x, box.y + r, box.w, box.h - 2 * r, color);
    FillRect(renderer, box.x + r, box.y, box.w - 2 * r, r, color);
    FillRect(renderer, box.x + r, box.y + box.h - r, box.w - 2 * r, r, color);
    DrawCorners(renderer, box, r, 0, r, color);
}

void BoxPainter::Outline(SDL_Renderer* renderer, const SDL_Rect& box, int radius, int width,
                         SDL_Color color) {
    if (box.w <= 0 || box.h <= 0 || color.a == 0 || width <= 0) return;
    const int half = std::min(box.w, box.h) / 2;
    // The inner max keeps the clamp's bounds in order when the box is one pixel thin and half is
    // 0.
    const int t = std::clamp(width, 1, std::max(1, half));
    const int r = std::clamp(radius, 0, half);
    const int c = std::max(r, t);
    // The edges run between the corner squares: a 20 x 10 box with t = 2 and r = 4 has 12 x 2
    // edges at top and bottom and 2 x 2 ones at the sides.
    FillRect(renderer, box.x + c, box.y, box.w - 2 * c, t, color);
    FillRect(renderer, box.x + c, box.y + box.h - t, box.w - 2 * c, t, color);
    FillRect(renderer, box.x, box.y + c, t, box.h - 2 * c, color);
    FillRect(renderer, box.x + box.w - t, box.y + c, t, box.h - 2 * c, color);
    if (r == 0) {
        // Square corners: plain squares of the border's width.
        FillRect(renderer, box.x, box.y, c, c, color);
        FillRect(renderer, box.x + box.w - c, box.y, c, c, color);
        FillRect(renderer, box.x, box.y + box.h - c, c, c, color);
        FillRect(renderer, box.x + box.w - c, box.y + box.h - c, c, c, color);
        return;
    }
    DrawCorners(renderer, box, r, t, c, color);
}

}  // namespace sdl
