#include "platform/sdl/SpriteCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/Resample.h"

namespace sdl {
namespace {

constexpr std::uint64_t kKeepFrames = 120;

// Sprite names are relative paths inside the asset folder, never outside it.
bool SafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) {
        engine::Log::Warning(std::string("Sprite texture could not be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

SpriteCache::SpriteCache(std::filesystem::path folder, bool prescale)
    : m_folder(std::move(folder)), m_prescale(prescale) {}

SpriteCache::~SpriteCache() {
    Clear();
    for (auto& [name, picture] : m_pictures)
        if (picture.decoded) SDL_FreeSurface(picture.decoded);
}

void SpriteCache::Clear() {
    for (auto& [name, picture] : m_pictures) {
        if (picture.texture) SDL_DestroyTexture(picture.texture);
        picture.texture = nullptr;
    }
    for (auto& [key, scaled] : m_scaled)
        if (scaled.texture) SDL_DestroyTexture(scaled.texture);
    m_scaled.clear();
}

SDL_Surface* SpriteCache::Decode(const std::filesystem::path& file) {
    ++m_decodes;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        engine::Log::Warning("Sprite " + file.string() + " could not be read: " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

SpriteCache::Picture& SpriteCache::Find(const std::string& name) {
    auto it = m_pictures.find(name);
    if (it != m_pictures.end()) return it->second;
    Picture& picture = m_pictures[name];
    if (!SafeName(name)) {
        engine::Log::Warning("Sprite name refused: " + name);
        return picture;
    }
    std::error_code ec;
    for (const auto& path : {m_folder / (name + ".png"), m_folder / "cards" / (name + ".png")}) {
        if (m_folder.empty() || !std::filesystem::is_regular_file(path, ec)) continue;
        if (SDL_Surface* surface = Decode(path)) {
            picture.file = path;
            picture.width = surface->w;
            picture.height = surface->h;
            picture.decoded = surface;
            return picture;
        }
    }
    engine::Log::Warning("Sprite not found: " + name);
    return picture;
}

SDL_Surface* SpriteCache::Decoded(Picture& picture) {
    if (!picture.decoded && !picture.file.empty()) picture.decoded = Decode(picture.file);
    return picture.decoded;
}

std::size_t SpriteCache::decodedCount() const {
    std::size_t n = 0;
    for (const auto& [name, picture] : m_pictures)
        if (picture.decoded) ++n;
    return n;
}

std::optional<std::pair<int, int>> SpriteCache::Size(const std::string& name) {
    Picture& picture = Find(name);
    if (picture.file.empty()) return std::nullopt;
    return std::pair{picture.width, picture.height};
}

SDL_Texture* SpriteCache::NearestCopy(const std::string& name, int width, int height) {
    Scaled* nearest = nullptr;
    int distance = 0;
    for (auto it = m_scaled.lower_bound(std::make_tuple(name, 0, 0));
         it != m_scaled.end() && std::get<0>(it->first) == name; ++it) {
        if (!it->second.texture) continue;
        const int d = std::abs(std::get<1>(it->first) - width) + std::abs(std::get<2>(it->first) - height);
        if (!nearest || d < distance) {
            nearest = &it->second;
            distance = d;
        }
    }
    if (!nearest) return nullptr;
    nearest->lastUsed = m_frame;
    nearest->lastWholeFrame = m_wholeFrames;
    return nearest->texture;
}

SDL_Texture* SpriteCache::Get(SDL_Renderer* renderer, const std::string& name, int width, int height,
                              bool* exact) {
    if (exact) *exact = true;
    Picture& picture = Find(name);
    if (picture.file.empty()) return nullptr;
    const bool sameSize = picture.width == width && picture.height == height;
    auto ownSize = [&]() -> SDL_Texture* {
        if (!picture.texture)
            if (SDL_Surface* surface = Decoded(picture)) picture.texture = MakeTexture(renderer, surface);
        return picture.texture;
    };
    if (!m_prescale || sameSize || width <= 0 || height <= 0) return ownSize();
    auto key = std::make_tuple(name, width, height);
    auto it = m_scaled.find(key);
    if (it == m_scaled.end() && m_resampleLimit > 0 && m_resampledThisFrame >= m_resampleLimit)
        if (SDL_Texture* nearest = NearestCopy(name, width, height)) {
            if (exact) *exact = false;
            return nearest;
        }
    if (it == m_scaled.end()) {
        ++m_resampledThisFrame;
        Scaled scaled;
        scaled.picture = &picture;
        scaled.lastUsed = m_frame;
        scaled.lastWholeFrame = m_wholeFrames;
        if (SDL_Surface* surface = Decoded(picture))
            if (SDL_Surface* resampled = Resample(surface, width, height)) {
                scaled.texture = MakeTexture(renderer, resampled);
                SDL_FreeSurface(resampled);
            }
        if (picture.resampledIn != m_frame) {
            picture.resampledBefore = picture.resampledIn;
            picture.resampledIn = m_frame;
        }
        it = m_scaled.emplace(std::move(key), scaled).first;
    }
    if (it->second.lastUsed != m_frame) {
        it->second.lastUsed = m_frame;
        ++it->second.framesUsed;
    }
    it->second.lastWholeFrame = m_wholeFrames;
    if (it->second.texture) return it->second.texture;
    return ownSize();
}

void SpriteCache::DropOldest() {
    auto oldest = m_scaled.begin();
    for (auto it = m_scaled.begin(); it != m_scaled.end(); ++it)
        if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
    m_scaled.erase(oldest);
}

bool SpriteCache::Moving(const Picture& picture) const {
    return picture.resampledBefore != kNever &&
           picture.resampledIn - picture.resampledBefore <= kAnimationGap &&
           m_frame - picture.resampledIn < kAnimationGap;
}

void SpriteCache::FreeDecoded() {
    std::vector<Picture*> kept;
    for (auto& [name, picture] : m_pictures) {
        if (!picture.decoded) continue;
        if (Moving(picture)) {
            kept.push_back(&picture);
            continue;
        }
        SDL_FreeSurface(picture.decoded);
        picture.decoded = nullptr;
    }
    if (kept.size() <= kMaxKeptDecoded) return;
    // The most recently resampled ones stay.
    std::sort(kept.begin(), kept.end(),
              [](const Picture* a, const Picture* b) { return a->resampledIn > b->resampledIn; });
    for (std::size_t i = kMaxKeptDecoded; i < kept.size(); ++i) {
        SDL_FreeSurface(kept[i]->decoded);
        kept[i]->decoded = nullptr;
    }
}

void SpriteCache::EndFrame(bool whole) {
    FreeDecoded();
    m_resampledThisFrame = 0;
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        const Scaled& scaled = it->second;
        const bool passedThrough = scaled.framesUsed == 1 && scaled.lastUsed < m_frame &&
                                   scaled.picture->resampledIn != kNever &&
                                   scaled.picture->resampledIn > scaled.lastUsed;
        const bool unused = scaled.lastUsed + kKeepFrames < m_frame &&
                            scaled.lastWholeFrame + kKeepWholeFrames < m_wholeFrames + (whole ? 1 : 0);
        if (passedThrough || unused) {
            if (scaled.texture) SDL_DestroyTexture(scaled.texture);
            it = m_scaled.erase(it);
        } else {
            ++it;
        }
    }
    while (m_scaled.size() > kMaxResampled)
        DropOldest();
    ++m_frame;
    if (whole) ++m_wholeFrames;
}

}  // namespace sdl
