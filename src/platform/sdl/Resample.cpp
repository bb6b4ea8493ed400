#include "platform/sdl/Resample.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sdl {
namespace {

struct Tap {
    int index;
    float weight;
};

// For each target pixel along one axis, the source pixels it takes and their weights.
std::vector<std::vector<Tap>> Taps(int sourceSize, int targetSize) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(targetSize));
    const double ratio = static_cast<double>(sourceSize) / targetSize;
    for (int t = 0; t < targetSize; ++t) {
        auto& list = taps[static_cast<std::size_t>(t)];
        if (ratio >= 1.0) {
            double from = t * ratio;
            double to = (t + 1) * ratio;
            double total = 0.0;
            for (int s = static_cast<int>(std::floor(from)); s < static_cast<int>(std::ceil(to)); ++s) {
                double w = std::min<double>(s + 1, to) - std::max<double>(s, from);
                if (w <= 0.0) continue;
                list.push_back({std::clamp(s, 0, sourceSize - 1), static_cast<float>(w)});
                total += w;
            }
            for (auto& tap : list)
                tap.weight = static_cast<float>(tap.weight / total);
        } else {
            double centre = (t + 0.5) * ratio - 0.5;
            int s = static_cast<int>(std::floor(centre));
            auto f = static_cast<float>(centre - s);
            list.push_back({std::clamp(s, 0, sourceSize - 1), 1.0f - f});
            list.push_back({std::clamp(s + 1, 0, sourceSize - 1), f});
        }
    }
    return taps;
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
    // Straight alpha to premultiplied floats, one row after another.
    std::vector<float> pre(static_cast<std::size_t>(sw) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        float* out = &pre[static_cast<std::size_t>(y) * sw * 4];
        for (int x = 0; x < sw; ++x) {
            Uint32 p = row[x];
            float a = static_cast<float>(p >> 24) / 255.0f;
            out[4 * x + 0] = static_cast<float>((p >> 16) & 0xFF) * a;
            out[4 * x + 1] = static_cast<float>((p >> 8) & 0xFF) * a;
            out[4 * x + 2] = static_cast<float>(p & 0xFF) * a;
            out[4 * x + 3] = a;
        }
    }
    if (src != source) SDL_FreeSurface(src);

    auto across = Taps(sw, width);
    auto down = Taps(sh, height);
    std::vector<float> mid(static_cast<std::size_t>(width) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        const float* in = &pre[static_cast<std::size_t>(y) * sw * 4];
        float* out = &mid[static_cast<std::size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            float c[4] = {0, 0, 0, 0};
            for (const Tap& tap : across[static_cast<std::size_t>(x)])
                for (int k = 0; k < 4; ++k)
                    c[k] += in[4 * tap.index + k] * tap.weight;
            std::copy(c, c + 4, out + 4 * x);
        }
    }

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    std::vector<float> row(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0.0f);
        for (const Tap& tap : down[static_cast<std::size_t>(y)]) {
            const float* in = &mid[static_cast<std::size_t>(tap.index) * width * 4];
            for (int i = 0; i < width * 4; ++i)
                row[static_cast<std::size_t>(i)] += in[i] * tap.weight;
        }
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        for (int x = 0; x < width; ++x) {
            float a = row[4 * static_cast<std::size_t>(x) + 3];
            if (a <= 0.0f) {
                out[x] = 0;
                continue;
            }
            auto channel = [&](int k) {
                float v = row[4 * static_cast<std::size_t>(x) + static_cast<std::size_t>(k)] / a;
                return static_cast<Uint32>(std::clamp(std::lround(v), 0L, 255L));
            };
            auto alpha = static_cast<Uint32>(std::clamp(std::lround(a * 255.0f), 0L, 255L));
            out[x] = (alpha << 24) | (channel(0) << 16) | (channel(1) << 8) | channel(2);
        }
    }
    return target;
}

}  // namespace sdl
