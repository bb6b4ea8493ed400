#include "platform/sdl/RgbaReadBack.h"

#include <SDL2/SDL.h>

#include <bit>

namespace sdl {
namespace {

// Four RGBA bytes written as one word: may alias the bytes and need not be
// aligned.
typedef Uint32 __attribute__((may_alias, aligned(1))) RgbaWord;

}  // namespace

bool ReadRgba(const SDL_Surface& surface, std::uint8_t* rgba) {
    // RGBA bytes are one 32-bit word A B G R from the top bit down only on a
    // little-endian machine.
    if constexpr (std::endian::native != std::endian::little) return false;
    const Uint32 format = surface.format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    if (SDL_MUSTLOCK(&surface) || !surface.pixels) return false;
    // Red and blue change places; green stays, and alpha too unless the
    // surface has none.
    const Uint32 opaque = format == SDL_PIXELFORMAT_RGB888 ? 0xFF000000u : 0u;
    const auto* rows = static_cast<const Uint8*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        const auto* src =
            reinterpret_cast<const Uint32*>(rows + static_cast<std::ptrdiff_t>(y) * surface.pitch);
        auto* dst = reinterpret_cast<RgbaWord*>(rgba + static_cast<std::ptrdiff_t>(y) * surface.w * 4);
        const int w = surface.w;
        for (int x = 0; x < w; ++x) {
            const Uint32 v = src[x];
            dst[x] = (v & 0xFF00FF00u) | opaque | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        }
    }
    return true;
}

}  // namespace sdl
