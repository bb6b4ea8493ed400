#include "platform/sdl/SurfaceBlend.h"

#include <SDL2/SDL_surface.h>

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sdl {
namespace {

// Two channels at a time in one word; no channel's sum reaches the next
// (255 * 255 + 128 < 65536).
void BlendRow(Uint32* row, int count, Uint32 keep, Uint32 rb, Uint32 g) {
    for (int x = 0; x < count; ++x) {
        const Uint32 d = row[x];
        const Uint32 outRb = ((((d & 0x00FF00FFu) * keep + rb) + 0x00800080u) >> 8) & 0x00FF00FFu;
        const Uint32 outG = ((((d & 0x0000FF00u) * keep + g) + 0x00008000u) >> 8) & 0x0000FF00u;
        row[x] = 0xFF000000u | outRb | outG;
    }
}

}  // namespace

void BlendRect(SDL_Surface* surface, const SDL_Rect& r, SDL_Color c) {
    const Uint32 a = c.a;
    const Uint32 keep = 255 - a;
    const Uint32 rb = ((static_cast<Uint32>(c.r) << 16) | c.b) * a;
    const Uint32 g = (static_cast<Uint32>(c.g) << 8) * a;
#if defined(__SSE2__)
    // Each channel in a 16-bit lane: d * keep + c * a + 128 fits in one.
    const __m128i keepLanes = _mm_set1_epi16(static_cast<short>(keep));
    auto lane = [&](Uint8 channel) { return static_cast<short>(channel * a + 128); };
    // Memory order of a pixel: blue, green, red, alpha (its sum is dropped).
    const __m128i add =
        _mm_setr_epi16(lane(c.b), lane(c.g), lane(c.r), 0, lane(c.b), lane(c.g), lane(c.r), 0);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
#endif
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch) + r.x;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= r.w; x += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            __m128i low = _mm_unpacklo_epi8(d, zero);
            __m128i high = _mm_unpackhi_epi8(d, zero);
            low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(low, keepLanes), add), 8);
            high = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(high, keepLanes), add), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                             _mm_or_si128(_mm_packus_epi16(low, high), opaque));
        }
#endif
        BlendRow(row + x, r.w - x, keep, rb, g);
    }
}

}  // namespace sdl
