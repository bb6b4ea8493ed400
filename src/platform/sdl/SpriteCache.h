#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/PictureFile.h"
#include "platform/sdl/SpriteWorker.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sdl {

// Pictures by sprite name, found once in the asset folder:
// "<folder>/<name>.png", else "<folder>/cards/<name>.png". A name without a
// picture is reported once and remembered as missing. What stays is a
// texture: at the picture's own size for renderers that scale well, or, with
// `prescale` (renderers that only scale to the nearest pixel), resampled once
// to each size it is drawn at, at most kMaxResampled of them and none longer
// than a few seconds unused. A decoded picture is kept only until the end of
// the frame it was needed in, unless it is being resampled frame after frame
// (a card growing or turning as it moves): then, for at most
// kMaxKeptDecoded pictures, it stays until kAnimationGap frames pass without
// a new size, so that it is decoded once for the whole movement. The sizes a
// moving picture passes through are not kept: a copy drawn in one frame only
// goes once its picture is resampled to another size after it.
//
// Where only changed parts of the screen are drawn, a picture at rest is not
// drawn for long stretches though it is on screen: a copy is only "unused"
// once it also missed the last kKeepWholeFrames frames drawn whole.
//
// With copies made in the background (a window, where a frame over its time
// is seen), a frame never decodes or resamples a picture that already has a
// copy of another size: that copy stands in for the frame, the worker makes
// the exact one, and the next frame that draws the picture at that size gets
// it (waiting for it if it is not finished yet). Beside that, the size at
// which most pictures of one folder and picture size rest (the cards of the
// hands and piles) is warmed: the worker copies the folder's other pictures
// of that size to it while the frames need nothing, so that a card shown for
// the first time has its copy already. At most kMaxWarmBytes of such copies
// wait to be drawn, and only for the size being warmed.

class SpriteCache {
public:
    static constexpr std::size_t kMaxResampled = 160;
    static constexpr std::size_t kMaxKeptDecoded = 4;
    static constexpr std::uint64_t kAnimationGap = 4;
    static constexpr std::uint64_t kKeepWholeFrames = 2;
    static constexpr std::size_t kMaxWarmBytes = std::size_t{6} << 20;
    // How often (frames) the size to warm is looked for again.
    static constexpr std::uint64_t kWarmCheckFrames = 10;
    // How long a prefetched copy waits to be drawn.
    static constexpr std::uint64_t kPrefetchFrames = 120;

    SpriteCache(std::filesystem::path folder, bool prescale);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The picture's own size in pixels; nothing when the sprite has none.
    std::optional<std::pair<int, int>> Size(const std::string& name);
    // A texture to draw the sprite `width` x `height` pixels large; null when
    // the sprite has no picture. With a limit on resampling, a size beyond
    // the frame's allowance gets the picture's nearest other copy instead
    // (for the renderer to scale), and `exact`, when given, is set false.
    SDL_Texture* Get(SDL_Renderer* renderer, const std::string& name, int width, int height,
                     bool* exact = nullptr);
    // At most `perFrame` new sizes resampled in a frame (0: no limit). A
    // picture without any copy yet is always resampled. For a window, where
    // a frame over its time is seen: cards dealt or turned all at once are
    // made exact over the next frames instead of in one.
    void LimitResamplesPerFrame(std::size_t perFrame) { m_resampleLimit = perFrame; }
    // Copies are made on a worker thread from now on (see above).
    void MakeCopiesInBackground();
    // The frame about to be drawn, or one of the next kPrefetchFrames, will
    // draw the sprite `width` x `height` pixels large (a picture the frame
    // holds under a cover that is about to fade): the worker starts its copy
    // now, and the first Get of it takes it (waiting for the worker, or
    // making it itself when the worker has not begun it) instead of decoding
    // it in its turn. Nothing without a worker, or where a copy is made or
    // asked for already.
    void Prefetch(const std::string& name, int width, int height);
    // The next frame draws every picture exactly, making in the frame what
    // no copy has yet (a frame that is read back).
    void ExactInNextFrame() { m_exactFrame = true; }
    // Frees resampled copies not drawn for a while; `whole`: the frame drew
    // the whole screen.
    void EndFrame(bool whole = true);
    // Frees every texture (the renderer they belong to is going away).
    void Clear();

    std::size_t resampledCount() const { return m_scaled.size(); }
    std::size_t decodedCount() const;
    // How many times a picture file was decoded while drawing.
    std::uint64_t decodeCount() const { return m_decodes; }
    const std::filesystem::path& folder() const { return m_folder; }
    // Warmed copies waiting to be drawn, and their bytes.
    std::size_t warmCount() const;
    std::size_t warmBytes() const;
    // The worker has nothing left to make (always, without one).
    bool Idle() const;

private:
    struct Picture {
        std::filesystem::path file;  // empty: no picture by this name
        int width = 0;
        int height = 0;
        SharedSurface decoded;           // until the end of the frame, or while it moves
        SDL_Texture* texture = nullptr;  // at its own size
        // The frames of its last two resamplings; kNever when there was none.
        std::uint64_t resampledIn = kNever;
        std::uint64_t resampledBefore = kNever;
    };
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    struct Scaled {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
        std::uint64_t framesUsed = 1;  // the frames it was drawn in
        std::uint64_t lastWholeFrame = 0;
        const Picture* picture = nullptr;
    };

    using Key = std::tuple<std::string, int, int>;
    // A copy made by the worker, not yet drawn.
    struct Ready {
        SharedSurface copy;
        std::uint64_t askedIn = 0;
        bool warm = false;
    };

    Picture& Find(const std::string& name);
    SDL_Surface* Decoded(Picture& picture);
    SharedSurface Decode(const std::filesystem::path& file);
    // Worker side: what it finished, kept when it is still wanted.
    void Collect();
    void Accept(SpriteWorker::Made made);
    // A ready copy of `key` as a texture among the copies; end() if none.
    std::map<Key, Scaled>::iterator FromReady(SDL_Renderer* renderer, const Key& key, Picture& picture);
    // Every ready copy of the picture as a texture, to stand in for others.
    void PromoteReady(SDL_Renderer* renderer, const std::string& name, Picture& picture);
    void NoteResampled(Picture& picture);
    void CheckWarming();
    void DropWarm();
    void DropOldest();
    // Whether the picture is being resampled frame after frame.
    bool Moving(const Picture& picture) const;
    void FreeDecoded();
    // The copy of the picture whose size is nearest; null when it has none.
    SDL_Texture* NearestCopy(const std::string& name, int width, int height);

    std::filesystem::path m_folder;
    bool m_prescale;
    std::unordered_map<std::string, Picture> m_pictures;
    std::map<Key, Scaled> m_scaled;
    std::uint64_t m_frame = 0;
    std::uint64_t m_decodes = 0;
    std::size_t m_resampleLimit = 0;
    std::size_t m_resampledThisFrame = 0;
    std::uint64_t m_wholeFrames = 0;
    bool m_exactFrame = false;

    // With copies made in the background.
    std::map<Key, std::uint64_t> m_asked;  // the frame each was asked in
    // Prefetched copies not yet made, and the last frame each waits for.
    std::map<Key, std::uint64_t> m_prefetched;
    std::map<Key, Ready> m_ready;
    struct WarmSize {
        std::filesystem::path folder;
        int pictureWidth = 0;
        int pictureHeight = 0;
        int width = 0;
        int height = 0;
        bool operator==(const WarmSize&) const = default;
    };
    std::optional<WarmSize> m_warming;
    std::uint64_t m_warmChecked = 0;
    std::unique_ptr<SpriteWorker> m_worker;
};

}  // namespace sdl
