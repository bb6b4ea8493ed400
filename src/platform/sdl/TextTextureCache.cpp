#include "platform/sdl/TextTextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RichText.h"

namespace sdl {
namespace {

// Frames a text may go undrawn before its textures are freed.
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::size_t kMaxRememberedHeights = 4096;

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
            if (sa == 255 || da == 0) {
                drow[dx] = s;
                continue;
            }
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

TextTextureCache::~TextTextureCache() {
    Clear();
}

void TextTextureCache::Clear() {
    for (auto& [key, entry] : m_entries)
        for (auto& strip : entry.texture.strips)
            SDL_DestroyTexture(strip.texture);
    m_entries.clear();
}

const TextTexture* TextTextureCache::Get(SDL_Renderer* renderer, const engine::Text& text, float scale,
                                         bool* deferred) {
    if (deferred) *deferred = false;
    if (text.text.empty() || !m_fonts.available() || scale <= 0.0f) return nullptr;
    bool tintable = engine::IsTintableText(text);
    std::string key = engine::TextLayoutKey(text, scale, tintable);
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        if (m_budgetSeconds > 0.0 && !m_paintAll && m_paintedThisFrame && m_spentSeconds >= m_budgetSeconds) {
            m_deferredThisFrame = true;
            if (deferred) *deferred = true;
            return nullptr;
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        Entry entry;
        entry.texture = Paint(renderer, text, scale, tintable);
        it = m_entries.emplace(std::move(key), std::move(entry)).first;
        m_spentSeconds += static_cast<double>(SDL_GetPerformanceCounter() - start) /
                          static_cast<double>(SDL_GetPerformanceFrequency());
        m_paintedThisFrame = true;
    }
    it->second.lastUsed = m_frame;
    return it->second.texture.strips.empty() ? nullptr : &it->second.texture;
}

float TextTextureCache::LaidOutHeight(const engine::Text& text, float width, float scale) {
    if (text.text.empty() || !m_fonts.available() || scale <= 0.0f) return 0.0f;
    std::string key = engine::TextHeightKey(text, width, scale);
    auto it = m_heights.find(key);
    if (it != m_heights.end()) return it->second;
    if (m_heights.size() >= kMaxRememberedHeights) m_heights.clear();
    engine::TextBlock block = m_layout.LayOut(engine::TextLayoutSpec::For(text, scale, width, true));
    float height = static_cast<float>(block.height);
    m_heights.emplace(std::move(key), height);
    return height;
}

TextTexture TextTextureCache::Paint(SDL_Renderer* renderer, const engine::Text& text, float scale,
                                    bool tintable) {
    ++m_paintCount;
    TextTexture result;
    result.tintable = tintable;
    const engine::Rect box = text.rectTransform().rect();
    const float boxWidth = box.width * scale;
    const float boxHeight = box.height * scale;
    engine::TextLayoutSpec spec = engine::TextLayoutSpec::For(text, scale, boxWidth, tintable);
    engine::TextBlock block =
        text.bestFit ? m_layout.LayOutToFit(spec, boxHeight, static_cast<float>(text.minFontSize))
                     : m_layout.LayOut(spec);
    result.lineCount = block.lineCount;
    result.fontScale = block.scale;
    if (block.pieces.empty()) return result;

    int outline = 0;
    SDL_Color outlineColor{0, 0, 0, 0};
    if (engine::HasTextOutline(text)) {
        outline = std::max(1, static_cast<int>(std::lround(text.outlineWidth * block.scale)));
        const engine::Rgba8 rgba = engine::Rgba8::From(text.outlineColor);
        outlineColor = {rgba.r, rgba.g, rgba.b, rgba.a};
    }
    int left = 0;
    int top = 0;
    SDL_Surface* surface = Compose(block, outline, outlineColor, text.bold, left, top);
    if (!surface) return result;
    const int blockTop = static_cast<int>(std::lround((boxHeight - static_cast<float>(block.height)) *
                                                      engine::VerticalAlignFactor(text.alignment)));

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const int maxHeight = info.max_texture_height > 0 ? info.max_texture_height : 8192;
    const int maxWidth = info.max_texture_width > 0 ? info.max_texture_width : 8192;
    const int width = std::min(surface->w, maxWidth);
    for (int y = 0; y < surface->h; y += maxHeight) {
        int h = std::min(maxHeight, surface->h - y);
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
        result.strips.push_back({texture, left, blockTop + top + y, width, h});
    }
    SDL_FreeSurface(surface);
    return result;
}

SDL_Surface* TextTextureCache::Compose(const engine::TextBlock& block, int outline, SDL_Color outlineColor,
                                       bool bold, int& left, int& top) {
    struct Drawn {
        SDL_Surface* surface;
        int x;
        int y;
    };
    std::vector<Drawn> outlines;
    std::vector<Drawn> fills;
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    bool any = false;
    auto include = [&](const Drawn& d) {
        if (!any) {
            minX = d.x;
            minY = d.y;
            maxX = d.x + d.surface->w;
            maxY = d.y + d.surface->h;
            any = true;
            return;
        }
        minX = std::min(minX, d.x);
        minY = std::min(minY, d.y);
        maxX = std::max(maxX, d.x + d.surface->w);
        maxY = std::max(maxY, d.y + d.surface->h);
    };
    for (const auto& piece : block.pieces) {
        if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
        TTF_Font* font = m_fonts.Get(piece.face, piece.size, bold);
        SDL_Surface* fill =
            Rendered(font, piece.text, {piece.color.r, piece.color.g, piece.color.b, piece.color.a});
        if (!fill) continue;
        Drawn f{fill, piece.x, piece.baseline - TTF_FontAscent(font)};
        fills.push_back(f);
        include(f);
        if (outline > 0) {
            SDL_Surface* ring =
                Rendered(m_fonts.Get(piece.face, piece.size, bold, outline), piece.text, outlineColor);
            if (ring) {
                Drawn o{ring, f.x - (ring->w - fill->w) / 2, f.y - (ring->h - fill->h) / 2};
                outlines.push_back(o);
                include(o);
            }
        }
    }
    SDL_Surface* surface = nullptr;
    if (any && maxX > minX && maxY > minY)
        surface = SDL_CreateRGBSurfaceWithFormat(0, maxX - minX, maxY - minY, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        SDL_FillRect(surface, nullptr, 0);
        for (const auto& d : outlines)
            Over(surface, d.surface, d.x - minX, d.y - minY);
        for (const auto& d : fills)
            Over(surface, d.surface, d.x - minX, d.y - minY);
    }
    for (const auto& d : outlines)
        SDL_FreeSurface(d.surface);
    for (const auto& d : fills)
        SDL_FreeSurface(d.surface);
    left = minX;
    top = minY;
    return surface;
}

void TextTextureCache::EndFrame() {
    m_fonts.EndFrame();
    ++m_frame;
    m_deferredLast = m_deferredThisFrame;
    m_deferredThisFrame = false;
    m_paintedThisFrame = false;
    m_spentSeconds = 0.0;
    m_paintAll = false;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.lastUsed + kKeepFrames < m_frame) {
            for (auto& strip : it->second.texture.strips)
                SDL_DestroyTexture(strip.texture);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
