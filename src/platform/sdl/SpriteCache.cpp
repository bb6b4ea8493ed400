#include "platform/sdl/SpriteCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <system_error>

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
        if (picture.surface) SDL_FreeSurface(picture.surface);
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

SpriteCache::Picture& SpriteCache::Load(const std::string& name) {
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
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) {
            engine::Log::Warning("Sprite " + path.string() + " could not be read: " + IMG_GetError());
            continue;
        }
        picture.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (picture.surface) return picture;
    }
    engine::Log::Warning("Sprite not found: " + name);
    return picture;
}

std::optional<std::pair<int, int>> SpriteCache::Size(const std::string& name) {
    Picture& picture = Load(name);
    if (!picture.surface) return std::nullopt;
    return std::pair{picture.surface->w, picture.surface->h};
}

SDL_Texture* SpriteCache::Get(SDL_Renderer* renderer, const std::string& name, int width, int height) {
    Picture& picture = Load(name);
    if (!picture.surface) return nullptr;
    bool sameSize = picture.surface->w == width && picture.surface->h == height;
    if (!m_prescale || sameSize || width <= 0 || height <= 0) {
        if (!picture.texture) picture.texture = MakeTexture(renderer, picture.surface);
        return picture.texture;
    }
    auto key = std::make_tuple(name, width, height);
    auto it = m_scaled.find(key);
    if (it == m_scaled.end()) {
        Scaled scaled;
        if (SDL_Surface* resampled = Resample(picture.surface, width, height)) {
            scaled.texture = MakeTexture(renderer, resampled);
            SDL_FreeSurface(resampled);
        }
        it = m_scaled.emplace(std::move(key), scaled).first;
    }
    it->second.lastUsed = m_frame;
    if (it->second.texture) return it->second.texture;
    if (!picture.texture) picture.texture = MakeTexture(renderer, picture.surface);
    return picture.texture;
}

void SpriteCache::EndFrame() {
    ++m_frame;
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        if (it->second.lastUsed + kKeepFrames < m_frame) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_scaled.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
