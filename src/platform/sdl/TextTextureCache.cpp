/*
 * Paints text widgets into textures and keeps them in a map under a layout key that includes the
 * scale, so a text asked for again unchanged costs a lookup. On a miss, Get either lends a texture
 * of a near size or moves a Painting along: Begin lays it out, DrawPiece rasterises a piece at a
 * time into surfaces, and Finish merges these and uploads strips. A Painting stays in its own map
 * between frames when the budget runs out. Ages, motion and spent time all count in frames that
 * EndFrame closes, so it has to follow each frame's Get calls.
 */
#include "platform/sdl/TextTextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "platform/sdl/FontSubsetUnpacker.h"

namespace sdl {
namespace {

// There is no eviction by age for heights: LaidOutHeight empties the whole map when it reaches
// this many, and those still needed are laid out again.
constexpr std::size_t kMaxRememberedHeights = 4096;
// How far (as a ratio of sizes) a texture is drawn scaled for a text of
// another size while that size changes; further, the text is painted anew.
constexpr float kMaxStandInRatio = 2.0f;

// Draws `src` over `dst` (both 32-bit ARGB, straight alpha) at (x, y).
void Over(SDL_Surface* dst, SDL_Surface* src, int x, int y) {
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        auto* srow =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + sy * src->pitch);
        auto* drow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            Uint32 s = srow[sx];
            Uint32 sa = s >> 24;
            if (sa == 0) continue;
            Uint32 d = drow[dx];
            Uint32 da = d >> 24;
            // An opaque source hides what is below, and over an empty pixel there is nothing to
            // mix with, so both cases copy the source unchanged.
            if (sa == 255 || da == 0) {
                drow[dx] = s;
                continue;
            }
            // For a source of alpha 128 over an opaque pixel, rest is 255 * 127 / 255 = 127 and oa
            // is 255; a white channel over black then gives 255 * 128 / 255 = 128. Dividing by oa
            // keeps the result in straight alpha, and oa can't be zero because sa isn't.
            Uint32 rest = da * (255 - sa) / 255;  // what shows of the destination
            Uint32 oa = sa + rest;
            auto mix = [&](int shift) {
                Uint32 sc = (s >> shift) & 0xFF;
                Uint32 dc = (d >> shift) & 0xFF;
                return ((sc * sa + dc * rest) / oa) << shift;
            };
            drow[dx] = (oa << 24) | mix(16) | mix(8) | mix(0);
        }
    }
}

double SecondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The caller owns the surface returned. It is null for a missing font, an empty text or a failed
// rendering or conversion. The conversion is needed because Over reads pixels as 32-bit ARGB
// words.
SDL_Surface* Rendered(TTF_Font* font, const std::string& text, SDL_Color color) {
    if (!font || text.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (!s) return nullptr;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = converted;
    }
    return s;
}

}  // namespace

TextTextureCache::TextTextureCache(const std::filesystem::path& fontSubsets) : m_fonts(fontSubsets) {}

TextTextureCache::TextTextureCache(const std::filesystem::path& fontSubsets,
                                   std::unique_ptr<FontSubsetUnpacker> unpacker)
    : m_fonts(fontSubsets, std::move(unpacker)) {}

TextTextureCache::~TextTextureCache() {
    Clear();
}

// Has to run while the renderer still exists, since destroying an SDL renderer destroys its
// textures too. Half-painted texts are dropped as well; m_heights stays, as a height belongs to no
// renderer.
void TextTextureCache::Clear() {
    for (auto& [key, entry] : m_entries)
        for (auto& strip : entry.texture.strips)
            SDL_DestroyTexture(strip.texture);
    m_entries.clear();
    m_paintings.clear();
    m_motion.clear();
}

// The pointer returned points into m_entries. Later Get calls leave it valid, as an unordered_map
// doesn't move its elements when it grows, but EndFrame and Clear may free it, so it is to be used
// within the frame.
const TextTexture* TextTextureCache::Get(SDL_Renderer* renderer, const engine::Text& text, float scale,
                                         bool* deferred, bool* standIn) {
    if (deferred) *deferred = false;
    if (standIn) *standIn = false;
    if (text.text.empty() || !m_fonts.available() || scale <= 0.0f) return nullptr;
    bool tintable = engine::IsTintableText(text);
    std::string key = engine::TextLayoutKey(text, scale, tintable);
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        std::string family;
        Entry* near = nullptr;
        bool moving = false;
        if (standIn) {
            // Get turns away scales of zero or less, so scale 0 is free to serve as the key shared
            // by every size of the text.
            family = engine::TextLayoutKey(text, 0.0f, tintable);
            if (!m_paintAll) near = StandInFor(family, scale, moving);
        }
        // While the size changes, and while a text left for a later frame
        // is painted, a texture of another size stands in.
        auto drawnFromAnotherSize = [&]() -> const TextTexture* {
            // Marking the borrowed entry as used keeps EndFrame from freeing it while it stands
            // in.
            near->lastUsed = m_frame;
            near->lastWholeFrame = m_wholeFrames;
            *standIn = true;
            return near->texture.strips.empty() ? nullptr : &near->texture;
        };
        // A text on the move is not counted as deferred: m_deferredThisFrame stays as it was,
        // unlike in leftForLater.
        if (near && moving) return drawnFromAnotherSize();
        // With a near texture the caller sees standIn set and deferred still false; deferred is
        // set only when there is nothing to show in its place.
        auto leftForLater = [&]() -> const TextTexture* {
            m_deferredThisFrame = true;
            if (near) return drawnFromAnotherSize();
            if (deferred) *deferred = true;
            return nullptr;
        };
        // A text is painted in steps of a piece each (laid out with its
        // first piece, put together with its last). A frame takes a step
        // only where what it is foreseen to cost fits in what is left of the
        // frame's time for painting, though always one, so that every frame
        // gets on.
        const bool budgeted = m_budgetSeconds > 0.0 && !m_paintAll;
        // With a budget of 4 ms and 3 ms spent, a step foreseen at 0.8 ms is taken and one at 1.2
        // ms is left. Until a piece has been painted in this frame anything fits, however dear, or
        // a step dearer than the whole budget would never be taken.
        auto fits = [&](double foreseen) {
            return !budgeted || !m_paintedThisFrame || m_spentSeconds + foreseen <= m_budgetSeconds;
        };
        auto painting = m_paintings.find(key);
        Painting* p = painting == m_paintings.end() ? nullptr : painting->second.get();
        // The last piece also carries the cost of Finish, which follows it in the same frame
        // without a check of its own. This reads pieces[next], so done() has to be ruled out
        // before it is called.
        auto stepCost = [&] {
            const engine::PlacedText& piece = p->block.pieces[p->next];
            double cost = m_cost.Piece(piece.text, piece.size, p->outline);
            if (p->next + 1 == p->block.pieces.size())
                cost += m_cost.Finish(p->block.width, p->block.height, p->outline);
            return cost;
        };
        if (!p) {
            // Before it is laid out, its first piece is taken to be all of it.
            const int outline = engine::HasTextOutline(text)
                                    ? std::max(1, static_cast<int>(std::lround(text.outlineWidth * scale)))
                                    : 0;
            const int size = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
            if (!fits(m_cost.Layout() + m_cost.Piece(text.text, size, outline))) return leftForLater();
            const Uint64 start = SDL_GetPerformanceCounter();
            // The key is copied here, not moved, because the finished entry takes it further down.
            painting = m_paintings.emplace(key, std::make_unique<Painting>()).first;
            p = painting->second.get();
            Begin(*p, text, scale, tintable);
            const double seconds = SecondsSince(start);
            m_cost.LaidOut(seconds);
            m_spentSeconds += seconds;
        }
        // Keeps the painting through EndFrame, which drops those not asked for in the frame just
        // ended.
        p->lastUsed = m_frame;
        while (!p->done() && fits(stepCost())) {
            DrawPiece(*p);
            m_paintedThisFrame = true;
        }
        if (!p->done()) return leftForLater();
        const Uint64 start = SDL_GetPerformanceCounter();
        Entry entry;
        entry.texture = Finish(renderer, *p);
        entry.texture.scale = scale;
        entry.family = std::move(family);
        const double seconds = SecondsSince(start);
        // Reads the block, so it has to come before the erase below, which destroys the painting
        // and frees its surfaces.
        m_cost.Finished(p->block.width, p->block.height, p->outline, seconds);
        m_spentSeconds += seconds;
        m_paintings.erase(painting);
        // An entry without strips is kept too, so a text that yields no pixels isn't laid out and
        // painted again in each frame.
        it = m_entries.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.lastUsed = m_frame;
    it->second.lastWholeFrame = m_wholeFrames;
    return it->second.texture.strips.empty() ? nullptr : &it->second.texture;
}

// Records the size asked for and compares it with that of the frame before. Asked at 1.0, 1.1 and
// 1.1 in three frames running, a text is moving in the second and at rest in the third, when Get
// may paint it.
TextTextureCache::Entry* TextTextureCache::StandInFor(const std::string& family, float scale, bool& moving) {
    auto [found, added] = m_motion.try_emplace(family);
    Motion& motion = found->second;
    // The size asked for in the frame before: as remembered here, or that of
    // a texture of the text drawn then.
    std::optional<float> before;
    // Only the frame directly before counts; after a gap the remembered size says nothing about
    // motion.
    if (!added && motion.frame + 1 == m_frame) before = motion.scale;
    Entry* nearest = nullptr;
    float distance = std::numeric_limits<float>::infinity();
    for (auto& [key, entry] : m_entries) {
        if (entry.family != family) continue;
        // A text found in the cache never gets here, so one that was at rest has no recent Motion;
        // the entry drawn in the last frame supplies its size instead.
        if (!before && entry.lastUsed + 1 == m_frame) before = entry.texture.scale;
        // The logarithm makes growing and shrinking count alike: from 1.0, both 2.0 and 0.5 are
        // about 0.69 away.
        const float d = std::abs(std::log(entry.texture.scale / scale));
        if (d < distance) {
            distance = d;
            nearest = &entry;
        }
    }
    // Asked again in the same frame (a frame drawn in several regions), the
    // answer stays the same.
    if (added || motion.frame != m_frame || motion.scale != scale)
        motion = {scale, m_frame, before.has_value() && *before != scale};
    moving = motion.moving;
    // With no entry of this family the distance is still infinite, so the answer is null.
    return distance <= std::log(kMaxStandInRatio) ? nearest : nullptr;
}

float TextTextureCache::LaidOutHeight(const engine::Text& text, float width, float scale) {
    if (text.text.empty() || !m_fonts.available() || scale <= 0.0f) return 0.0f;
    std::string key = engine::TextHeightKey(text, width, scale);
    auto it = m_heights.find(key);
    if (it != m_heights.end()) return it->second;
    if (m_heights.size() >= kMaxRememberedHeights) m_heights.clear();
    // Uses LayOut even for a bestFit text, so the height is the one before any shrinking.
    engine::TextBlock block = m_layout.LayOut(engine::TextLayoutSpec::For(text, scale, width, true));
    float height = static_cast<float>(block.height);
    m_heights.emplace(std::move(key), height);
    return height;
}

// The painting owns its surfaces, so one given up halfway by EndFrame or Clear frees what it had
// drawn.
TextTextureCache::Painting::~Painting() {
    for (const auto& d : outlines)
        SDL_FreeSurface(d.surface);
    for (const auto& d : fills)
        SDL_FreeSurface(d.surface);
}

void TextTextureCache::Begin(Painting& p, const engine::Text& text, float scale, bool tintable) {
    ++m_paintCount;
    p.tintable = tintable;
    const engine::Rect box = text.rectTransform().rect();
    const float boxWidth = box.width * scale;
    const float boxHeight = box.height * scale;
    engine::TextLayoutSpec spec = engine::TextLayoutSpec::For(text, scale, boxWidth, tintable);
    p.block = text.bestFit ? m_layout.LayOutToFit(spec, boxHeight, static_cast<float>(text.minFontSize))
                           : m_layout.LayOut(spec);
    if (engine::HasTextOutline(text)) {
        // Uses the scale the layout settled on, not the one asked for, so the outline thins with a
        // text shrunk to fit. A width of 2 at a scale of 0.6 gives 1.2, rounded to 1; the minimum
        // of 1 keeps thin outlines from vanishing.
        p.outline = std::max(1, static_cast<int>(std::lround(text.outlineWidth * p.block.scale)));
        const engine::Rgba8 rgba = engine::Rgba8::From(text.outlineColor);
        p.outlineColor = {rgba.r, rgba.g, rgba.b, rgba.a};
    }
    p.bold = text.bold;
    // The spare height is shared out by the alignment's factor: a block of 40 in a box of 100
    // starts at 30 for a factor of 0.5. A block of 140 starts at -20, sticking out above and below
    // the box.
    p.blockTop = static_cast<int>(std::lround((boxHeight - static_cast<float>(p.block.height)) *
                                              engine::VerticalAlignFactor(text.alignment)));
}

void TextTextureCache::DrawPiece(Painting& p) {
    if (p.done()) return;
    // Moves on before drawing, so a piece that can't be rendered is passed over instead of keeping
    // the loop in Get from ending.
    const engine::PlacedText& piece = p.block.pieces[p.next++];
    // Spaces leave no pixels, and returning before the clock starts keeps their near-zero time
    // from lowering the piece rate.
    if (piece.text.find_first_not_of(' ') == std::string::npos) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    // The destructor records the time on each way out below, so a failed rendering is charged to
    // the frame too.
    struct Measure {
        TextPaintCost& cost;
        double& spent;
        const engine::PlacedText& piece;
        int outline;
        Uint64 start;
        ~Measure() {
            const double seconds = SecondsSince(start);
            cost.Painted(piece.text, piece.size, outline, seconds);
            spent += seconds;
        }
    } measure{m_cost, m_spentSeconds, piece, p.outline, start};
    TTF_Font* font = m_fonts.Get(piece.face, piece.size, p.bold);
    SDL_Surface* fill =
        Rendered(font, piece.text, {piece.color.r, piece.color.g, piece.color.b, piece.color.a});
    if (!fill) return;
    // SDL_ttf puts the baseline one ascent below the top of the surface, hence the subtraction.
    const Drawn f{fill, piece.x, piece.baseline - TTF_FontAscent(font)};
    p.fills.push_back(f);
    if (p.outline > 0) {
        SDL_Surface* ring =
            Rendered(m_fonts.Get(piece.face, piece.size, p.bold, p.outline), piece.text, p.outlineColor);
        // The stroked surface is larger than the fill, so it is centred on it: a ring of 54 by 24
        // around a fill of 50 by 20 starts 2 pixels further left and higher.
        if (ring) p.outlines.push_back({ring, f.x - (ring->w - fill->w) / 2, f.y - (ring->h - fill->h) / 2});
    }
}

TextTexture TextTextureCache::Finish(SDL_Renderer* renderer, Painting& p) {
    TextTexture result;
    result.tintable = p.tintable;
    result.lineCount = p.block.lineCount;
    result.fontScale = p.block.scale;
    // The outlines first, the fills over them.
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    bool any = false;
    for (const auto* drawn : {&p.fills, &p.outlines})
        for (const Drawn& d : *drawn) {
            // The first surface sets the bounds, so the initial zeros don't stretch them to the
            // origin. They may be negative where an outline reaches past the box; left and top
            // carry this into the strips.
            minX = any ? std::min(minX, d.x) : d.x;
            minY = any ? std::min(minY, d.y) : d.y;
            maxX = any ? std::max(maxX, d.x + d.surface->w) : d.x + d.surface->w;
            maxY = any ? std::max(maxY, d.y + d.surface->h) : d.y + d.surface->h;
            any = true;
        }
    if (!any || maxX <= minX || maxY <= minY) return result;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, maxX - minX, maxY - minY, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return result;
    SDL_FillRect(surface, nullptr, 0);
    for (const auto& d : p.outlines)
        Over(surface, d.surface, d.x - minX, d.y - minY);
    for (const auto& d : p.fills)
        Over(surface, d.surface, d.x - minX, d.y - minY);
    const int left = minX;
    const int top = minY;

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    // A renderer may report 0 for no stated limit, and info stays zeroed if the query fails; 8192
    // is used then.
    const int maxHeight = info.max_texture_height > 0 ? info.max_texture_height : 8192;
    const int maxWidth = info.max_texture_width > 0 ? info.max_texture_width : 8192;
    const int width = std::min(surface->w, maxWidth);
    // A height of 10000 with a limit of 4096 gives strips of 4096, 4096 and 1808. Only the height
    // is split; the width is cut at the limit.
    for (int y = 0; y < surface->h; y += maxHeight) {
        int h = std::min(maxHeight, surface->h - y);
        // The strip borrows the pixels of the large surface, which must therefore outlive it;
        // freeing the strip leaves them alone, and the texture holds its own copy.
        SDL_Surface* strip =
            SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                                               width, h, 32, surface->pitch, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* texture = strip ? SDL_CreateTextureFromSurface(renderer, strip) : nullptr;
        if (strip) SDL_FreeSurface(strip);
        if (!texture) {
            engine::Log::Warning(std::string("Text texture could not be made: ") + SDL_GetError());
            continue;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        result.strips.push_back({texture, left, p.blockTop + top + y, width, h});
    }
    SDL_FreeSurface(surface);
    return result;
}

// Returns the entry after the freed one, so that EndFrame can go on looping while it erases.
TextTextureCache::Entries::iterator TextTextureCache::Free(Entries::iterator entry) {
    for (auto& strip : entry->second.texture.strips)
        SDL_DestroyTexture(strip.texture);
    return m_entries.erase(entry);
}

void TextTextureCache::EndFrame(bool whole) {
    m_fonts.EndFrame();
    // Advanced before the ages are checked: what was used in the frame just ended has lastUsed + 1
    // equal to m_frame and stays.
    ++m_frame;
    m_deferredLast = m_deferredThisFrame;
    m_deferredThisFrame = false;
    m_paintedThisFrame = false;
    m_spentSeconds = 0.0;
    m_paintAll = false;
    // A text left half painted and not asked for again is gone from the screen.
    std::erase_if(m_paintings, [&](const auto& painting) { return painting.second->lastUsed + 1 < m_frame; });
    // StandInFor looks back a single frame, so older sizes are of no use.
    std::erase_if(m_motion, [&](const auto& motion) { return motion.second.frame + 1 < m_frame; });
    if (whole) ++m_wholeFrames;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        const Entry& entry = it->second;
        // Both limits must be passed. An entry last used in frame 10 is old enough when m_frame
        // reaches 131, yet it stays until two whole frames have gone by without it.
        const bool unused =
            entry.lastUsed + kKeepFrames < m_frame && entry.lastWholeFrame + kKeepWholeFrames < m_wholeFrames;
        it = unused ? Free(it) : std::next(it);
    }
    // A text drawn in a recent whole frame is likelier on screen than one
    // drawn lately in a part.
    while (m_entries.size() > kMaxTexts) {
        auto oldest = std::min_element(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
            return std::tie(a.second.lastWholeFrame, a.second.lastUsed) <
                   std::tie(b.second.lastWholeFrame, b.second.lastUsed);
        });
        Free(oldest);
    }
}

}  // namespace sdl
