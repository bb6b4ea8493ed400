/*
 * Draws a world through an SDL renderer, either a window's or a software one over its own surface.
 * A pass lists the objects that have something to draw, finds the last one that hides all before
 * it, and from there clips each object and hands its images and texts to the caches and painters.
 * Render makes one pass over the whole screen, RenderRegions one per region, and both finish in
 * EndFrame, which records the size that later calls compare or read back. Places drawn inexactly
 * are gathered in m_approximate so that the caller can have them drawn again.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/draw/DrawnWidgets.h"
#include "engine/text/TextLayout.h"
#include "platform/sdl/BoxPainter.h"
#include "platform/sdl/FontSubsetUnpacker.h"
#include "platform/sdl/RgbaReadBack.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/StandInPainter.h"
#include "platform/sdl/TextTextureCache.h"

namespace sdl {
namespace {

SDL_Color ToSdl(const engine::Color& c) {
    const engine::Rgba8 rgba = engine::Rgba8::From(c);
    return {rgba.r, rgba.g, rgba.b, rgba.a};
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(float v) {
    return static_cast<int>(std::lround(v));
}

// A negative world scale mirrors the object on that axis. SDL rectangles have no negative sizes,
// so the mirroring travels as flags, both at once if both scales are negative.
SDL_RendererFlip FlipOf(engine::Vector2 lossyScale) {
    int flip = SDL_FLIP_NONE;
    if (lossyScale.x < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
    if (lossyScale.y < 0.0f) flip |= SDL_FLIP_VERTICAL;
    return static_cast<SDL_RendererFlip>(flip);
}

void Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& dst, SDL_RendererFlip flip) {
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
    else
        SDL_RenderCopyEx(renderer, texture, nullptr, &dst, 0.0, nullptr, flip);
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(std::filesystem::path assetFolder) {
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(nullptr, std::move(assetFolder)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Renderer* renderer,
                                                          std::filesystem::path assetFolder) {
    return CreateForWindow(renderer, std::move(assetFolder), nullptr);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Renderer* renderer,
                                                          std::filesystem::path assetFolder,
                                                          std::unique_ptr<TextTextureCache> text) {
    // The constructor takes a null renderer to mean offscreen drawing, so a missing window
    // renderer has to be turned away here.
    if (!renderer) return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, std::move(assetFolder), std::move(text)));
}

std::filesystem::path SdlRenderer::FontSubsetFolder(const std::filesystem::path& assetFolder) {
    // An empty folder stays empty; appending to it would give the relative path "fonts/desktop",
    // looked up from the working directory.
    return assetFolder.empty() ? assetFolder : assetFolder / "fonts" / "desktop";
}

std::unique_ptr<TextTextureCache> SdlRenderer::MakeTextCache(const std::filesystem::path& assetFolder) {
    return std::make_unique<TextTextureCache>(FontSubsetFolder(assetFolder));
}

std::unique_ptr<TextTextureCache> SdlRenderer::MakeTextCacheUnpacking(
    const std::filesystem::path& assetFolder, std::unique_ptr<FontSubsetUnpacker> unpacker) {
    if (!unpacker) return MakeTextCache(assetFolder);
    return std::make_unique<TextTextureCache>(FontSubsetFolder(assetFolder), std::move(unpacker));
}

SdlRenderer::SdlRenderer(SDL_Renderer* windowRenderer, std::filesystem::path assetFolder,
                         std::unique_ptr<TextTextureCache> text)
    : m_renderer(windowRenderer), m_offscreen(windowRenderer == nullptr) {
    // Renderers that scale pictures only to the nearest pixel get pictures
    // resampled to the size they are drawn at.
    bool prescale = true;
    // Prescaling stays on for offscreen drawing, which uses the software renderer, and also when
    // the renderer cannot be queried. A software renderer without a window has no window surface,
    // hence the second test.
    if (m_renderer) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(m_renderer, &info) == 0) prescale = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        m_windowSurface = prescale && SDL_RenderGetWindow(m_renderer);
    }
    // This has to come before the next statement, which moves assetFolder away.
    m_text = text ? std::move(text) : MakeTextCache(assetFolder);
    m_sprites = std::make_unique<SpriteCache>(std::move(assetFolder), prescale);
    // Only a window drawn in software trades exactness for short frames. Offscreen drawing gets
    // neither background copies nor a paint budget from here.
    if (m_renderer && prescale) {
        m_sprites->MakeCopiesInBackground();
        m_text->SetPaintBudget(kWindowTextPaintSeconds);
    }
    m_boxes = std::make_unique<BoxPainter>();
    m_standIns = std::make_unique<StandInPainter>();
    // Text measuring goes through one global slot, so the renderer created last answers for layout
    // code.
    engine::TextMeasurer::Set(this);
}

SdlRenderer::~SdlRenderer() {
    // A renderer created later may have taken the slot; clearing it unconditionally would
    // unregister that one.
    if (engine::TextMeasurer::Get() == this) engine::TextMeasurer::Set(nullptr);
    // The order matters: textures go first because destroying a renderer frees its textures and
    // would leave the caches with dangling pointers, and the surface goes last because the
    // software renderer draws into it. A window's renderer is left alone, since m_ownsRenderer is
    // set only for offscreen targets.
    ReleaseTextures();
    if (m_ownsRenderer && m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void SdlRenderer::ReleaseTextures() {
    m_text->Clear();
    m_sprites->Clear();
    m_boxes->Clear();
    m_standIns->Clear();
}

void SdlRenderer::EnsureOffscreenTarget(int width, int height) {
    // An unchanged size keeps the renderer and with it the cached textures, so repeated offscreen
    // frames need not paint them anew.
    if (m_surface && m_surface->w == width && m_surface->h == height) return;
    // Textures belong to the renderer, and a software renderer to its surface.
    ReleaseTextures();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    // The box painter must let go of the freed surface even when no new one follows, as with an
    // empty size.
    m_boxes->SetSurface(nullptr);
    if (width <= 0 || height <= 0) return;
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    m_ownsRenderer = true;
    m_boxes->SetSurface(m_renderer ? m_surface : nullptr);
    if (!m_renderer)
        engine::Log::Error("Offscreen drawing unavailable at " + std::to_string(width) + "x" +
                           std::to_string(height) + ": " + SDL_GetError());
}

SDL_Rect SdlRenderer::ToPixels(const engine::Rect& r) const {
    int x0 = Round(r.x);
    int x1 = Round(r.x + r.width);
    int y0 = Round(static_cast<float>(m_screenHeight) - (r.y + r.height));
    int y1 = Round(static_cast<float>(m_screenHeight) - r.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderer::Render(const engine::World& world) {
    const int width = world.screenWidth();
    const int height = world.screenHeight();
    if (m_offscreen) EnsureOffscreenTarget(width, height);
    // Without a target nothing changes: the last frame's size and its approximate parts stay as
    // they were.
    if (!m_renderer) return;
    m_approximate.clear();
    if (m_prefetchPictures) PrefetchPictures(world);
    Draw(world, nullptr);
    EndFrame(world, true);
}

// Asks for copies at the sizes DrawImage will want, by the same steps: clip, pixel box, then
// PictureRect. If the two ever differ, the prefetched copies are of the wrong size and the work is
// wasted.
void SdlRenderer::PrefetchPictures(const engine::World& world) {
    // ToPixels depends on this, and Draw, which also sets it, has not run yet for this frame.
    m_screenHeight = world.screenHeight();
    const SDL_Rect canvas{0, 0, world.screenWidth(), world.screenHeight()};
    world.ForEachDrawn([&](const engine::GameObject& object) {
        SDL_Rect clip = canvas;
        if (!ClipFor(object, clip)) return;
        engine::DrawWidgets(
            object,
            [&](const engine::Image& image, const engine::Color&) {
                if (image.sprite.empty()) return;
                const SDL_Rect box = ToPixels(image.rectTransform().WorldRect());
                if (box.w <= 0 || box.h <= 0 || !SDL_HasIntersection(&box, &clip)) return;
                const SDL_Rect dst = PictureRect(image, box);
                m_sprites->Prefetch(image.sprite, dst.w, dst.h);
            },
            [](const engine::Text&, const engine::Color&) {});
    });
}

void SdlRenderer::RenderRegions(const engine::World& world, const std::vector<SDL_Rect>& regions) {
    if (m_offscreen || !m_drawn || world.screenWidth() != m_lastWidth ||
        world.screenHeight() != m_lastHeight) {
        Render(world);
        return;
    }
    if (!m_renderer) return;
    m_approximate.clear();
    // Each region is a full pass that starts by painting it black, so where regions overlap,
    // translucent objects are drawn afresh rather than blended twice.
    for (const auto& region : regions)
        Draw(world, &region);
    EndFrame(world, false);
}

void SdlRenderer::EndFrame(const engine::World& world, bool whole) {
    // SDL may hold draw commands back in a batch; this carries them out before the caches hear
    // that the frame is over.
    SDL_RenderFlush(m_renderer);
    // The request lasts one frame and is dropped here even if that frame was drawn by regions and
    // prefetched nothing.
    m_prefetchPictures = false;
    m_text->EndFrame(whole);
    m_sprites->EndFrame(whole);
    m_drawn = true;
    m_lastWidth = world.screenWidth();
    m_lastHeight = world.screenHeight();
}

void SdlRenderer::Draw(const engine::World& world, const SDL_Rect* region) {
    const int width = world.screenWidth();
    const int height = world.screenHeight();
    m_screenHeight = height;
    // SDL's software renderer draws a window into the window's own surface,
    // made anew when the window's size changes.
    if (m_windowSurface) {
        m_target = SDL_GetWindowSurface(SDL_RenderGetWindow(m_renderer));
        m_boxes->SetSurface(m_target);
    }

    // A clip left from before would limit the clearing too. Resetting m_clipApplied makes the next
    // ApplyClip set its rectangle even if it equals the remembered one.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipApplied = false;

    // The whole screen is drawn: scenes cover what lies around a letterboxed
    // canvas with their own background, and where nothing does it stays
    // black. Clearing is left out when the first thing drawn covers the
    // screen anyway. Redrawing a region keeps what lies outside it and draws
    // only the objects that reach into it.
    SDL_Rect canvas{0, 0, width, height};
    // The fill overwrites without blending, so old pixels do not shine through. From here on the
    // canvas is the part of the region on the screen: {-10, 0, 50, 50} on a 100x100 screen becomes
    // {0, 0, 40, 50}. If nothing is left, ClipFor turns down every object.
    if (region) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(m_renderer, region);
        SDL_Rect inside{};
        if (!SDL_IntersectRect(&canvas, region, &inside)) inside = {0, 0, 0, 0};
        canvas = inside;
    }
    // Nothing under the last object that covers all of it with an opaque
    // colour can show, so drawing starts there (a scene fading in from black
    // draws only the black). Objects that draw nothing (canvases, groups)
    // are passed over.
    m_drawList.clear();
    std::size_t first = 0;
    world.ForEachDrawn([&](const engine::GameObject& object) {
        if (!DrawsAnything(object)) return;
        // The index is taken before the object is appended, so it points at the covering object
        // itself. If objects 1 and 3 of 0 to 4 cover the canvas, first ends at 3 and only 3 and 4
        // are drawn.
        if (CoversOpaquely(object, canvas)) first = m_drawList.size();
        m_drawList.push_back(&object);
    });
    bool cleared = region != nullptr;
    for (std::size_t i = first; i < m_drawList.size(); ++i) {
        const engine::GameObject& object = *m_drawList[i];
        // Clearing waits for the first object because that one decides how much is needed. Here
        // the canvas is the whole screen, so under an opaque cover the bars are empty and nothing
        // is filled.
        if (!cleared) {
            Clear(width, height, canvas, CoversOpaquely(object, canvas));
            cleared = true;
        }
        SDL_Rect clip = canvas;
        // Objects whose own box misses the region are skipped before the walk up their parents for
        // masks.
        if (region) {
            SDL_Rect box = ToPixels(object.rect().WorldRect());
            SDL_Rect reach{};
            if (!SDL_IntersectRect(&box, &clip, &reach)) continue;
        }
        if (ClipFor(object, clip)) DrawObject(object, clip);
    }
    m_drawList.clear();
    // With no objects to draw the loop never cleared, so the old frame would stay visible without
    // this.
    if (!cleared) Clear(width, height, canvas, false);

    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipApplied = false;
}

void SdlRenderer::Clear(int width, int height, const SDL_Rect& canvas, bool barsOnly) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    if (!barsOnly) {
        SDL_RenderClear(m_renderer);
        return;
    }
    // The bars are top, bottom, left and right of the canvas. On a 100x200 screen with canvas {0,
    // 20, 100, 160} the top one is 20 high, the bottom one starts at 180 and the side ones have no
    // width.
    const SDL_Rect bars[4] = {
        {0, 0, width, canvas.y},
        {0, canvas.y + canvas.h, width, height - canvas.y - canvas.h},
        {0, canvas.y, canvas.x, canvas.h},
        {canvas.x + canvas.w, canvas.y, width - canvas.x - canvas.w, canvas.h},
    };
    for (const auto& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(m_renderer, &bar);
}

// Looks only at enabled components, not at colours: a fully transparent image still counts and is
// sorted out when drawn.
bool SdlRenderer::DrawsAnything(const engine::GameObject& object) {
    for (const auto& c : object.components()) {
        if (const auto* image = dynamic_cast<const engine::Image*>(c.get()); image && image->enabled)
            return true;
        if (const auto* text = dynamic_cast<const engine::Text*>(c.get()); text && text->enabled) return true;
    }
    return false;
}

// A wrong true here makes visible objects vanish, since Draw skips all that comes before; a wrong
// false only costs time. So each doubtful case returns false. The first enabled image decides.
bool SdlRenderer::CoversOpaquely(const engine::GameObject& object, const SDL_Rect& canvas) const {
    // A mask above it may leave parts of the screen undrawn.
    for (const engine::GameObject* p = object.parent(); p; p = p->parent())
        if (p->GetComponent<engine::RectMask>()) return false;
    // A button tints what its object draws.
    for (const auto& c : object.components())
        if (dynamic_cast<const engine::Button*>(c.get())) return false;
    for (const auto& c : object.components()) {
        const auto* image = dynamic_cast<const engine::Image*>(c.get());
        if (!image || !image->enabled) continue;
        // A sprite may have transparent pixels, rounded corners leave gaps, and a translucent
        // colour lets what is below show.
        if (!image->sprite.empty() || image->cornerRadius > 0.0f || image->color.a < 1.0f) return false;
        SDL_Rect box = ToPixels(object.rect().WorldRect());
        SDL_Rect both{};
        // The overlap equals the canvas only if the box contains it entirely, compared in whole
        // pixels.
        return SDL_IntersectRect(&box, &canvas, &both) && SDL_RectEquals(&both, &canvas);
    }
    return false;
}

// Narrows the clip by each ancestor that has a mask; an object's own mask does not clip itself.
// {0, 0, 100, 100} under a mask at {50, 20, 100, 30} leaves {50, 20, 50, 30}. On false nothing can
// show, and the clip may be only partly narrowed.
bool SdlRenderer::ClipFor(const engine::GameObject& object, SDL_Rect& clip) const {
    for (const engine::GameObject* p = object.parent(); p; p = p->parent()) {
        if (!p->GetComponent<engine::RectMask>()) continue;
        SDL_Rect mask = ToPixels(p->rect().WorldRect());
        SDL_Rect both{};
        if (!SDL_IntersectRect(&clip, &mask, &both)) return false;
        clip = both;
    }
    return clip.w > 0 && clip.h > 0;
}

// Neighbouring objects often share a clip, so SDL is told only of changes. Code that sets the
// renderer's clip directly must reset m_clipApplied, or this may skip a needed call.
void SdlRenderer::ApplyClip(const SDL_Rect& clip) {
    int wanted[4] = {clip.x, clip.y, clip.w, clip.h};
    if (m_clipApplied && std::memcmp(wanted, m_clip, sizeof wanted) == 0) return;
    SDL_RenderSetClipRect(m_renderer, &clip);
    std::memcpy(m_clip, wanted, sizeof wanted);
    m_clipApplied = true;
}

void SdlRenderer::DrawObject(const engine::GameObject& object, const SDL_Rect& clip) {
    engine::DrawWidgets(
        object, [&](const engine::Image& image, const engine::Color& tint) { DrawImage(image, tint, clip); },
        [&](const engine::Text& text, const engine::Color& tint) { DrawText(text, tint, clip); });
}

SDL_Rect SdlRenderer::PictureRect(const engine::Image& image, const SDL_Rect& box) {
    if (!image.preserveAspect) return box;
    const auto size = m_sprites->Size(image.sprite);
    if (!size || size->first <= 0 || size->second <= 0) return box;
    // The smaller ratio makes the picture fit both ways. A 50x50 picture in a 200x100 box has
    // ratios 4 and 2, so it becomes 100x100 and is moved 50 to the right. Very thin pictures keep
    // at least one pixel.
    float fit = std::min(static_cast<float>(box.w) / static_cast<float>(size->first),
                         static_cast<float>(box.h) / static_cast<float>(size->second));
    int w = std::max(1, Round(static_cast<float>(size->first) * fit));
    int h = std::max(1, Round(static_cast<float>(size->second) * fit));
    return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

// Draws the picture if the cache has a texture for it, else a plain box in the image's colour, and
// the outline last so that it lies on top.
void SdlRenderer::DrawImage(const engine::Image& image, const engine::Color& tint, const SDL_Rect& clip) {
    const engine::RectTransform& rect = image.rectTransform();
    SDL_Rect box = ToPixels(rect.WorldRect());
    if (box.w <= 0 || box.h <= 0 || !SDL_HasIntersection(&box, &clip)) return;
    const engine::Vector2 lossy = rect.lossyScale();
    const float unit = std::abs(lossy.y);  // pixels per reference pixel here
    const engine::Color color = engine::Tinted(image.color, tint);
    const SDL_Color fill = ToSdl(color);
    const int radius = Round(image.cornerRadius * unit);
    ApplyClip(clip);

    bool drawn = false;
    if (!image.sprite.empty()) {
        const SDL_Rect dst = PictureRect(image, box);
        bool exact = true;
        if (SDL_Texture* texture = m_sprites->Get(m_renderer, image.sprite, dst.w, dst.h, &exact)) {
            SDL_Rect seen{};
            // Only the part inside the clip is noted, so later redraws are no larger than what can
            // be seen.
            if (!exact && SDL_IntersectRect(&dst, &clip, &seen)) m_approximate.push_back(seen);
            // A copy of another size stands in quickly where the window's
            // own pixels can be drawn into.
            const bool standIn =
                !exact && fill.a > 0 && m_target &&
                m_standIns->Draw(m_renderer, m_target, texture, dst, clip, fill, FlipOf(lossy));
            // With alpha 0 the copy is skipped, yet the image counts as drawn, so no fallback box
            // is filled for it.
            if (fill.a > 0 && !standIn) {
                // The modulation stays with the cached texture, so it is set before each copy;
                // otherwise a colour from an earlier draw would remain.
                SDL_SetTextureColorMod(texture, fill.r, fill.g, fill.b);
                SDL_SetTextureAlphaMod(texture, fill.a);
                Copy(m_renderer, texture, dst, FlipOf(lossy));
            }
            drawn = true;
        }
    }
    if (!drawn) m_boxes->Fill(m_renderer, box, radius, fill);

    if (const std::optional<engine::Color> line = engine::OutlineOf(image, tint)) {
        // A thin outline stays visible at small scales: a width of 1 at scale 0.4 rounds to 0 and
        // is raised to 1.
        int width = std::max(1, Round(image.outlineWidth * unit));
        m_boxes->Outline(m_renderer, box, radius, width, ToSdl(*line));
    }
}

void SdlRenderer::DrawText(const engine::Text& text, const engine::Color& tint, const SDL_Rect& clip) {
    const engine::RectTransform& rect = text.rectTransform();
    const engine::Vector2 lossy = rect.lossyScale();
    const float sx = std::abs(lossy.x);
    const float sy = std::abs(lossy.y);
    // A text turned edge-on has no width to show, and sy is a divisor further down.
    if (sx <= 0.0f || sy <= 0.0f) return;
    const engine::Color color = engine::Tinted(text.color, tint);
    const Uint8 alpha = engine::Rgba8::From(color).a;
    if (alpha == 0) return;
    bool deferred = false;
    bool standIn = false;
    // Drawn in a later frame, with room around the box for its outline.
    auto paddedBox = [&] {
        constexpr int kPad = 4;
        SDL_Rect box = ToPixels(rect.WorldRect());
        return SDL_Rect{box.x - kPad, box.y - kPad, box.w + 2 * kPad, box.h + 2 * kPad};
    };
    auto noteApproximate = [&](const SDL_Rect& part) {
        SDL_Rect seen{};
        if (SDL_IntersectRect(&part, &clip, &seen)) m_approximate.push_back(seen);
    };
    // A window takes a texture of the text at another size while its size
    // changes (drawn exactly once the size holds); a picture drawn offscreen
    // is always exact.
    const TextTexture* drawn = m_text->Get(m_renderer, text, sy, &deferred, m_offscreen ? nullptr : &standIn);
    // A text put off to a later frame is noted for redrawing. If there is no texture for another
    // reason, nothing is noted, so the caller is not asked to try again.
    if (!drawn) {
        if (deferred || standIn) noteApproximate(paddedBox());
        return;
    }
    if (standIn) noteApproximate(paddedBox());

    // The text was laid out at the box's height scale (a stand-in at its
    // own, scaled to this one); a turn about the vertical axis narrows it.
    const engine::Rect world = rect.WorldRect();
    const float left = world.x;
    const float top = static_cast<float>(m_screenHeight) - (world.y + world.height);
    const float ky = standIn && drawn->scale > 0.0f ? sy / drawn->scale : 1.0f;
    const float kx = sx / sy * ky;
    const SDL_RendererFlip flip = FlipOf(lossy);
    // A tintable texture takes the text's whole colour through modulation, any other only the
    // tint. The alpha used below comes from the tinted text colour in both cases.
    const SDL_Color mod = drawn->tintable ? ToSdl(color) : ToSdl(tint);
    ApplyClip(clip);
    for (const auto& strip : drawn->strips) {
        float x0 = static_cast<float>(strip.x) * kx;
        float x1 = static_cast<float>(strip.x + strip.width) * kx;
        float y0 = static_cast<float>(strip.y) * ky;
        float y1 = static_cast<float>(strip.y + strip.height) * ky;
        // Mirroring swaps the edges so that x0 stays the smaller: 10 to 30 in a width of 100
        // becomes 70 to 90. The pair is built from both old values before either is assigned.
        if (flip & SDL_FLIP_HORIZONTAL) std::tie(x0, x1) = std::pair{world.width - x1, world.width - x0};
        if (flip & SDL_FLIP_VERTICAL) std::tie(y0, y1) = std::pair{world.height - y1, world.height - y0};
        // Both edges are rounded and the size is their difference, as in ToPixels, so strips that
        // share an edge leave no gap.
        int ax = Round(left + x0);
        int ay = Round(top + y0);
        SDL_Rect dst{ax, ay, Round(left + x1) - ax, Round(top + y1) - ay};
        if (dst.w <= 0 || dst.h <= 0 || !SDL_HasIntersection(&dst, &clip)) continue;
        if (standIn) {
            // Strips are noted besides the padded box because a text can run past its box.
            noteApproximate(dst);
            const SDL_Color faded{mod.r, mod.g, mod.b, alpha};
            // When the painter declines, the strip is still drawn by the ordinary copy below.
            if (m_target && m_standIns->Draw(m_renderer, m_target, strip.texture, dst, clip, faded, flip))
                continue;
        }
        SDL_SetTextureColorMod(strip.texture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(strip.texture, alpha);
        Copy(m_renderer, strip.texture, dst, flip);
    }
}

void SdlRenderer::SetTextPaintBudget(double seconds) {
    m_text->SetPaintBudget(seconds);
}

bool SdlRenderer::textsDeferred() const {
    return m_text->deferredInLastFrame();
}

void SdlRenderer::PaintAllTextsInNextFrame() {
    m_text->PaintAllInNextFrame();
}

void SdlRenderer::DrawPicturesExactlyInNextFrame() {
    m_sprites->ExactInNextFrame();
}

engine::PixelImage SdlRenderer::ReadPixels() const {
    engine::PixelImage image;
    // With no frame to read, the result is opaque black in the last frame's size, else the current
    // world's, else 1080x1920. The loop sets each pixel's fourth byte, the alpha.
    if (!m_drawn || !m_renderer) {
        const engine::World* world = engine::World::CurrentOrNull();
        image.width = m_lastWidth > 0 ? m_lastWidth : world ? world->screenWidth() : 1080;
        image.height = m_lastHeight > 0 ? m_lastHeight : world ? world->screenHeight() : 1920;
        image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
        for (std::size_t i = 3; i < image.rgba.size(); i += 4)
            image.rgba[i] = 255;
        return image;
    }
    image.width = m_lastWidth;
    image.height = m_lastHeight;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    int result = -1;
    if (m_offscreen && m_surface) {
        // ReadRgba is tried first, and SDL's general conversion takes over when it declines or the
        // sizes differ.
        if (m_surface->w == image.width && m_surface->h == image.height &&
            ReadRgba(*m_surface, image.rgba.data()))
            result = 0;
        else
            result = SDL_ConvertPixels(image.width, image.height, m_surface->format->format,
                                       m_surface->pixels, m_surface->pitch, SDL_PIXELFORMAT_RGBA32,
                                       image.rgba.data(), image.width * 4);
    } else {
        // For a window the renderer's present output size counts, not the size noted at the last
        // frame.
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        image.width = w;
        image.height = h;
        image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
        // SDL's software renderer draws a window straight into its surface.
        SDL_Surface* drawn =
            m_windowSurface ? SDL_GetWindowSurface(SDL_RenderGetWindow(m_renderer)) : nullptr;
        // The flush must come before ReadRgba, which looks at the surface's bytes directly and
        // would miss commands still waiting in SDL's batch.
        if (drawn && drawn->w == w && drawn->h == h && SDL_RenderFlush(m_renderer) == 0 &&
            ReadRgba(*drawn, image.rgba.data()))
            result = 0;
        else
            result =
                SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4);
    }
    // A failure is only logged: the caller still gets an image of the expected size, whose pixels
    // are not the frame.
    if (result != 0) engine::Log::Warning(std::string("The frame could not be read back: ") + SDL_GetError());
    return image;
}

// Lays the text out in pixels and converts back, so that line breaks follow the screen's scale. A
// width of 300 at scale 2 is laid out in 600 pixels, and a result of 90 pixels returns 45. Without
// a world the scale is 1, and without fonts the height is an estimate.
float SdlRenderer::PreferredHeight(const engine::Text& text, float width) const {
    if (!m_text->fontsAvailable()) return engine::EstimateTextHeight(text, width);
    const engine::World* world = engine::World::CurrentOrNull();
    const float scale = world && world->canvasScale() > 0.0f ? world->canvasScale() : 1.0f;
    return m_text->LaidOutHeight(text, width * scale, scale) / scale;
}

std::size_t SdlRenderer::cachedTextCount() const {
    return m_text->size();
}
std::uint64_t SdlRenderer::textPaintCount() const {
    return m_text->paintCount();
}
std::size_t SdlRenderer::resampledSpriteCount() const {
    return m_sprites->resampledCount();
}
bool SdlRenderer::fontsAvailable() const {
    return m_text->fontsAvailable();
}

}  // namespace sdl
