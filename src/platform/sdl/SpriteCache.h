#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sdl {

// Pictures by sprite name, loaded once from the asset folder:
// "<folder>/<name>.png", else "<folder>/cards/<name>.png". A name without a
// picture is reported once and remembered as missing. With `prescale`
// (renderers that only scale to the nearest pixel) each picture is also kept
// resampled at the sizes it is drawn at, while those are in use.
class SpriteCache {
public:
    SpriteCache(std::filesystem::path folder, bool prescale);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The picture's own size in pixels; nothing when the sprite has none.
    std::optional<std::pair<int, int>> Size(const std::string& name);
    // A texture to draw the sprite `width` x `height` pixels large; null when
    // the sprite has no picture.
    SDL_Texture* Get(SDL_Renderer* renderer, const std::string& name, int width, int height);
    // Frees resampled copies not drawn for a while.
    void EndFrame();
    // Frees every texture (the renderer they belong to is going away).
    void Clear();

    std::size_t resampledCount() const { return m_scaled.size(); }
    const std::filesystem::path& folder() const { return m_folder; }

private:
    struct Picture {
        SDL_Surface* surface = nullptr;  // null: no picture by this name
        SDL_Texture* texture = nullptr;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };

    Picture& Load(const std::string& name);

    std::filesystem::path m_folder;
    bool m_prescale;
    std::unordered_map<std::string, Picture> m_pictures;
    std::map<std::tuple<std::string, int, int>, Scaled> m_scaled;
    std::uint64_t m_frame = 0;
};

}  // namespace sdl
