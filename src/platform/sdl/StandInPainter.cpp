#include "platform/sdl/StandInPainter.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace sdl {
namespace {

// x / 255, rounded, for x in [0, 255 * 255].
inline std::uint32_t Div255(std::uint32_t x) {
    return ((x + 128) * 257) >> 16;
}

// Two 8-bit products in the lanes of 0x00FF00FF, each divided by 255,
// rounded.
inline std::uint32_t Div255Lanes(std::uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// A pixel's colour scaled by a colour (each channel times mod / 255).
inline std::uint32_t Tint(std::uint32_t s, SDL_Color mod) {
    return (s & 0xFF000000u) | (Div255(((s >> 16) & 0xFFu) * mod.r) << 16) |
           (Div255(((s >> 8) & 0xFFu) * mod.g) << 8) | Div255((s & 0xFFu) * mod.b);
}

// Blends `n` ARGB pixels over `out` (32-bit, alpha ignored), each pixel's
// alpha scaled by `alpha` / 255 (and its colour by `mod` when tinted); the
// result opaque. Mirrored, `src` is read backwards from the pixel it points
// at.
template <bool Mirrored, bool Tinted>
void BlendRow(const std::uint32_t* src, std::uint32_t* out, int n, SDL_Color mod) {
    const std::uint32_t alpha = mod.a;
    for (int i = 0; i < n; ++i) {
        std::uint32_t s = Mirrored ? src[-i] : src[i];
        if (Tinted) s = Tint(s, mod);
        const std::uint32_t d = out[i];
        const std::uint32_t a = Div255((s >> 24) * alpha);
        const std::uint32_t keep = 255 - a;
        const std::uint32_t rb = Div255Lanes((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * keep);
        const std::uint32_t g = Div255(((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * keep);
        out[i] = 0xFF000000u | rb | (g << 8);
    }
}

// Blends ARGB `src` (w x h, tightly packed, drawn at `at`) over the part
// `part` of a 32-bit surface.
void Blend(SDL_Surface* target, const std::uint32_t* src, int w, int h, SDL_Point at, const SDL_Rect& part,
           SDL_Color mod, SDL_RendererFlip flip) {
    const bool mirrored = (flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    for (int y = part.y; y < part.y + part.h; ++y) {
        int sy = y - at.y;
        if (flip & SDL_FLIP_VERTICAL) sy = h - 1 - sy;
        int sx = part.x - at.x;
        if (mirrored) sx = w - 1 - sx;
        const std::uint32_t* row = src + static_cast<std::size_t>(sy) * w + sx;
        auto* out =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch) +
            part.x;
        if (mirrored)
            tinted ? BlendRow<true, true>(row, out, part.w, mod)
                   : BlendRow<true, false>(row, out, part.w, mod);
        else
            tinted ? BlendRow<false, true>(row, out, part.w, mod)
                   : BlendRow<false, false>(row, out, part.w, mod);
    }
}

}  // namespace

StandInPainter::~StandInPainter() {
    Clear();
}

void StandInPainter::Clear() {
    if (m_scratch) SDL_DestroyTexture(m_scratch);
    m_scratch = nullptr;
    m_scratchWidth = 0;
    m_scratchHeight = 0;
}

SDL_Texture* StandInPainter::Scratch(SDL_Renderer* renderer, int width, int height) {
    if (m_scratch && width <= m_scratchWidth && height <= m_scratchHeight) return m_scratch;
    Clear();
    // Grown in steps, so that pictures growing frame by frame do not make a
    // new scratch picture each time.
    const int w = std::max(width, 256);
    const int h = std::max(height, 256);
    m_scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!m_scratch) return nullptr;
    m_scratchWidth = w;
    m_scratchHeight = h;
    return m_scratch;
}

bool StandInPainter::Draw(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture,
                          const SDL_Rect& dst, const SDL_Rect& clip, SDL_Color mod, SDL_RendererFlip flip) {
    if (!target || (target->format->format != SDL_PIXELFORMAT_RGB888 &&
                    target->format->format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    const SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect visible{};
    SDL_Rect part{};
    if (!SDL_IntersectRect(&dst, &clip, &visible) || !SDL_IntersectRect(&visible, &bounds, &part))
        return true;
    SDL_Texture* scratch = Scratch(renderer, dst.w, dst.h);
    if (!scratch) return false;

    // Stretched as it is: no blending, no fading, to the nearest pixel.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureScaleMode(texture, &scale);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect size{0, 0, dst.w, dst.h};
    m_pixels.resize(static_cast<std::size_t>(dst.w) * static_cast<std::size_t>(dst.h));
    bool read = false;
    if (SDL_SetRenderTarget(renderer, scratch) == 0) {
        read =
            SDL_RenderCopy(renderer, texture, nullptr, &size) == 0 &&
            SDL_RenderReadPixels(renderer, &size, SDL_PIXELFORMAT_ARGB8888, m_pixels.data(), dst.w * 4) == 0;
        SDL_SetRenderTarget(renderer, nullptr);
    }
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureScaleMode(texture, scale);
    if (!read) return false;
    // What the renderer has queued goes first.
    SDL_RenderFlush(renderer);
    Blend(target, m_pixels.data(), dst.w, dst.h, {dst.x, dst.y}, part, mod, flip);
    return true;
}

}  // namespace sdl
