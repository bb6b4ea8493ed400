#include "platform/sdl/Resample.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sdl {
namespace {

struct Tap {
    int index;
    float weight;
};

// For each target pixel along one axis, the source pixels it takes and their
// weights: target pixel t takes taps[first[t]] up to taps[first[t + 1]].
// The source pixels of a target pixel ascend, and so do the first ones from
// one target pixel to the next.
struct Taps {
    std::vector<int> first;
    std::vector<Tap> taps;

    const Tap* begin(int t) const { return taps.data() + first[static_cast<std::size_t>(t)]; }
    const Tap* end(int t) const { return taps.data() + first[static_cast<std::size_t>(t) + 1]; }
    // The most source pixels one target pixel reaches across.
    int widestReach() const {
        int widest = 1;
        for (std::size_t t = 0; t + 1 < first.size(); ++t)
            if (first[t + 1] > first[t])
                widest = std::max(widest, taps[static_cast<std::size_t>(first[t + 1] - 1)].index -
                                              taps[static_cast<std::size_t>(first[t])].index + 1);
        return widest;
    }
};

Taps TapsFor(int sourceSize, int targetSize) {
    Taps result;
    result.first.reserve(static_cast<std::size_t>(targetSize) + 1);
    const double ratio = static_cast<double>(sourceSize) / targetSize;
    for (int t = 0; t < targetSize; ++t) {
        const auto own = static_cast<std::ptrdiff_t>(result.taps.size());
        result.first.push_back(static_cast<int>(own));
        if (ratio >= 1.0) {
            double from = t * ratio;
            double to = (t + 1) * ratio;
            double total = 0.0;
            for (int s = static_cast<int>(std::floor(from)); s < static_cast<int>(std::ceil(to)); ++s) {
                double w = std::min<double>(s + 1, to) - std::max<double>(s, from);
                if (w <= 0.0) continue;
                result.taps.push_back({std::clamp(s, 0, sourceSize - 1), static_cast<float>(w)});
                total += w;
            }
            for (auto tap = result.taps.begin() + own; tap != result.taps.end(); ++tap)
                tap->weight = static_cast<float>(tap->weight / total);
        } else {
            double centre = (t + 0.5) * ratio - 0.5;
            int s = static_cast<int>(std::floor(centre));
            auto f = static_cast<float>(centre - s);
            result.taps.push_back({std::clamp(s, 0, sourceSize - 1), 1.0f - f});
            result.taps.push_back({std::clamp(s + 1, 0, sourceSize - 1), f});
        }
    }
    result.first.push_back(static_cast<int>(result.taps.size()));
    return result;
}

// Four floats worked on at once (the colour channels and alpha of a pixel);
// each lane is computed exactly as a float on its own would be.
using Float4 = float __attribute__((vector_size(16)));

using Int4 = int __attribute__((vector_size(16)));

#if defined(__SSE2__)
// A premultiplied pixel `c` with alpha `a` > 0 back to straight ARGB, each
// channel the nearest whole number of a byte's range, halves rounded up
// (what clamping std::lround to [0, 255] gives), the four at once and
// without branches.
Uint32 StraightPixel(Float4 c, float a) {
    const __m128 premultiplied = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 0, 1, 2));  // blue, green, red, alpha
    __m128 v = _mm_mul_ps(_mm_div_ps(premultiplied, _mm_set_ps(1.0f, a, a, a)),
                          _mm_set_ps(255.0f, 1.0f, 1.0f, 1.0f));
    // Past the byte's range on both sides (NaN too) is as good as its ends.
    v = _mm_min_ps(_mm_max_ps(v, _mm_set1_ps(-1.0f)), _mm_set1_ps(256.0f));
    const __m128i whole = _mm_cvttps_epi32(v);
    const __m128 up = _mm_cmpge_ps(_mm_sub_ps(v, _mm_cvtepi32_ps(whole)), _mm_set1_ps(0.5f));
    const __m128i rounded = _mm_sub_epi32(whole, _mm_castps_si128(up));
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(rounded, rounded), _mm_setzero_si128());
    return static_cast<Uint32>(_mm_cvtsi128_si32(bytes));
}
#else
// The nearest whole number of a byte's range, halves rounded up: what
// clamping std::lround to [0, 255] gives, without a library call per channel.
Uint32 ToByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    const auto whole = static_cast<Uint32>(v);
    return whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0);
}
#endif

// Alpha as a share of one, for each byte.
struct AlphaShares {
    float of[256];
    AlphaShares() {
        for (int a = 0; a < 256; ++a)
            of[a] = static_cast<float>(a) / 255.0f;
    }
};

// One source row, straight alpha to premultiplied floats, then resampled
// across into `out` (width pixels).
void ResampleRow(const Uint32* source, int sourceWidth, const Taps& across, int width, Float4* pre,
                 Float4* out) {
    static const AlphaShares shares;
    for (int x = 0; x < sourceWidth; ++x) {
        const Uint32 p = source[x];
        const Int4 channels = {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                               static_cast<int>(p & 0xFF), 1};
        pre[x] = __builtin_convertvector(channels, Float4) * shares.of[p >> 24];
    }
    for (int x = 0; x < width; ++x) {
        Float4 c = {0, 0, 0, 0};
        for (const Tap* tap = across.begin(x); tap != across.end(x); ++tap)
            c += pre[tap->index] * tap->weight;
        out[x] = c;
    }
}

}  // namespace

SDL_Surface* Resample(SDL_Surface* source, int width, int height) {
    if (!source || width <= 0 || height <= 0 || source->w <= 0 || source->h <= 0) return nullptr;
    SDL_Surface* src = source;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
        src = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!src) return nullptr;
    }
    const int sw = src->w;
    const int sh = src->h;
    const Taps across = TapsFor(sw, width);
    const Taps down = TapsFor(sh, height);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) {
        if (src != source) SDL_FreeSurface(src);
        return nullptr;
    }

    // Source rows resampled across are made as the target rows first need
    // them and kept in a ring just deep enough for the rows one target row
    // takes: each is made once, and no copy of the whole picture is held.
    const auto rowPixels = static_cast<std::size_t>(width);
    const int depth = down.widestReach();
    std::vector<Float4> ring(rowPixels * static_cast<std::size_t>(depth));
    std::vector<int> ringRow(static_cast<std::size_t>(depth), -1);
    std::vector<Float4> pre(static_cast<std::size_t>(sw));
    auto acrossRow = [&](int y) -> const Float4* {
        const auto slot = static_cast<std::size_t>(y % depth);
        Float4* out = &ring[slot * rowPixels];
        if (ringRow[slot] != y) {
            auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
            ResampleRow(row, sw, across, width, pre.data(), out);
            ringRow[slot] = y;
        }
        return out;
    };

    std::vector<Float4> row(rowPixels);
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), Float4{0, 0, 0, 0});
        for (const Tap* tap = down.begin(y); tap != down.end(y); ++tap) {
            const Float4* in = acrossRow(tap->index);
            for (std::size_t i = 0; i < rowPixels; ++i)
                row[i] += in[i] * tap->weight;
        }
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        for (int x = 0; x < width; ++x) {
            const Float4 c = row[static_cast<std::size_t>(x)];
            const float a = c[3];
            if (a <= 0.0f) {
                out[x] = 0;
                continue;
            }
#if defined(__SSE2__)
            out[x] = StraightPixel(c, a);
#else
            const Float4 straight = c / a;
            out[x] = (ToByte(a * 255.0f) << 24) | (ToByte(straight[0]) << 16) | (ToByte(straight[1]) << 8) |
                     ToByte(straight[2]);
#endif
        }
    }
    if (src != source) SDL_FreeSurface(src);
    return target;
}

}  // namespace sdl
