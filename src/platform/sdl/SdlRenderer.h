#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <SDL2/SDL_rect.h>

#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/Text.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace sdl {

class BoxPainter;
class FontSubsetUnpacker;
class SpriteCache;
class StandInPainter;
class TextTextureCache;

// Draws a world's canvases with an SDL renderer: pictures by sprite name
// from the asset folder, colour boxes (rounded, outlined), rich text in a
// Japanese-capable font, clipped by masks. Offscreen it draws into its own
// surface the size of the world's screen (no display needed); for a window it
// draws with the window's renderer and leaves presenting the frame to the
// caller. While it exists it also measures text for layout code.
class SdlRenderer : public engine::Renderer, public engine::TextMeasurer {
public:
    // Drawing into memory with SDL's software renderer.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(std::filesystem::path assetFolder);
    // Drawing with a window's renderer (not owned; it must outlive this).
    // The world's screen size is taken to be the renderer's output size.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Renderer* renderer,
                                                        std::filesystem::path assetFolder);
    // The same with the text cache MakeTextCache made ahead (null: made here).
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Renderer* renderer,
                                                        std::filesystem::path assetFolder,
                                                        std::unique_ptr<TextTextureCache> text);
    // The text cache with the fonts found and loaded: what takes longest to
    // make and needs no renderer, so any thread can make it ahead.
    static std::unique_ptr<TextTextureCache> MakeTextCache(const std::filesystem::path& assetFolder);
    // The same with the font subsets being unpacked already: `unpacker` was
    // made for FontSubsetFolder(assetFolder) (null: they are unpacked there).
    static std::unique_ptr<TextTextureCache> MakeTextCacheUnpacking(
        const std::filesystem::path& assetFolder, std::unique_ptr<FontSubsetUnpacker> unpacker);
    // Where the asset folder keeps the desktop's font subsets; empty for none.
    static std::filesystem::path FontSubsetFolder(const std::filesystem::path& assetFolder);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(const engine::World& world) override;
    // Draws again only what reaches into `regions` (window pixels, top-left
    // origin), leaving the rest of the target as it is: for a window whose
    // pixels persist from one frame to the next. Offscreen, or before a first
    // full frame of this size, it draws the whole frame.
    void RenderRegions(const engine::World& world, const std::vector<SDL_Rect>& regions);
    // RGBA, top row first. For a window this reads back the frame just drawn,
    // so call it before the frame is presented.
    engine::PixelImage ReadPixels() const override;

    float PreferredHeight(const engine::Text& text, float width) const override;

    // For a window drawn in software, a frame paints the new texts that it
    // foresees to fit in this long (the first is always painted); the others
    // are left out of the frame and painted in the next ones.
    static constexpr double kWindowTextPaintSeconds = 0.001;
    void SetTextPaintBudget(double seconds);
    // Whether the last Render or RenderRegions left a new text out, and that
    // the next one must draw every text (for a frame that is read back).
    bool textsDeferred() const;
    void PaintAllTextsInNextFrame();
    // That the next one draws every picture from its exact copy.
    void DrawPicturesExactlyInNextFrame();
    // That the next Render first has the copies of the pictures its world
    // holds started on the picture worker (a window drawn in software), so
    // that they are made while frames paint their texts, not one after the
    // other in their turn: for the window's first frame, whether it draws
    // them itself or holds them under a cover that fades in the next ones.
    void PrefetchPicturesInNextFrame() { m_prefetchPictures = true; }
    // The parts (window pixels) of the last Render or RenderRegions where a
    // picture was drawn from another size (for a window drawn in software,
    // its exact copy is made on a worker thread meanwhile), or a new text
    // was left out: drawing them again in a later frame makes them exact.
    const std::vector<SDL_Rect>& approximateParts() const { return m_approximate; }

    // For tests and benchmarks: how much is kept and how much was painted.
    std::size_t cachedTextCount() const;
    std::uint64_t textPaintCount() const;
    std::size_t resampledSpriteCount() const;
    bool fontsAvailable() const;

private:
    SdlRenderer(SDL_Renderer* windowRenderer, std::filesystem::path assetFolder,
                std::unique_ptr<TextTextureCache> text = nullptr);
    // One pass over the world, everything or what reaches into `region`.
    void Draw(const engine::World& world, const SDL_Rect* region);
    // After the frame's passes: caches learn the frame ended.
    void EndFrame(const engine::World& world, bool whole);
    void EnsureOffscreenTarget(int width, int height);
    void ReleaseTextures();
    void Clear(int width, int height, const SDL_Rect& canvas, bool barsOnly);
    // Whether an object has an image or a text to draw.
    static bool DrawsAnything(const engine::GameObject& object);
    // Whether an object's own picture is an opaque colour over the whole
    // canvas: nothing drawn before it shows, and nothing under it needs
    // clearing.
    bool CoversOpaquely(const engine::GameObject& object, const SDL_Rect& canvas) const;
    void DrawObject(const engine::GameObject& object, const SDL_Rect& clip);
    void DrawImage(const engine::Image& image, const engine::Color& dim, const SDL_Rect& clip);
    // Where the image's picture is drawn in its box (pixels).
    SDL_Rect PictureRect(const engine::Image& image, const SDL_Rect& box);
    void PrefetchPictures(const engine::World& world);
    void DrawText(const engine::Text& text, const engine::Color& dim, const SDL_Rect& clip);
    bool ClipFor(const engine::GameObject& object, SDL_Rect& clip) const;
    void ApplyClip(const SDL_Rect& clip);
    SDL_Rect ToPixels(const engine::Rect& rect) const;

    SDL_Renderer* m_renderer = nullptr;
    bool m_ownsRenderer = false;
    SDL_Surface* m_surface = nullptr;  // offscreen only
    bool m_offscreen = false;
    // A window drawn by SDL's software renderer into the window's surface.
    bool m_windowSurface = false;
    // The frame being drawn's surface there, else null.
    SDL_Surface* m_target = nullptr;
    std::unique_ptr<TextTextureCache> m_text;
    std::unique_ptr<SpriteCache> m_sprites;
    std::unique_ptr<BoxPainter> m_boxes;
    std::unique_ptr<StandInPainter> m_standIns;

    // The frame being drawn.
    int m_screenHeight = 0;
    bool m_clipApplied = false;
    int m_clip[4] = {0, 0, 0, 0};
    // The last frame's size, for reading it back.
    bool m_drawn = false;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    std::vector<SDL_Rect> m_approximate;
    bool m_prefetchPictures = false;
    // The objects of the pass being drawn that have something to draw.
    std::vector<const engine::GameObject*> m_drawList;
};

}  // namespace sdl
