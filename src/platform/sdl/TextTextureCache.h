#pragma once

#include <SDL2/SDL_pixels.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Text.h"
#include "engine/text/TextLayout.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/FontSetMeasure.h"
#include "platform/sdl/TextPaintCost.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace sdl {

// A text widget drawn into textures at one scale, placed relative to the
// top-left corner of its box (pixels at that scale). Tall text is cut into
// strips so that no texture exceeds what the renderer takes.
struct TextTexture {
    struct Strip {
        SDL_Texture* texture = nullptr;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    std::vector<Strip> strips;
    // True when the text has no colour of its own: drawn white, tinted with
    // the widget's colour when drawn, so colour changes need no new texture.
    bool tintable = false;
    int lineCount = 0;
    float fontScale = 1.0f;  // after any shrink to fit, pixels per reference pixel
    float scale = 1.0f;      // pixels per unit of the box it was painted for
};

// Lays out and paints text widgets, keeping the textures of recently drawn
// texts so that a frame only paints what changed.
class TextTextureCache {
public:
    static constexpr std::uint64_t kKeepFrames = 120;
    static constexpr std::uint64_t kKeepWholeFrames = 2;
    static constexpr std::size_t kMaxTexts = 256;

    // `fontSubsets`: the folder of the faces' subsets (FontSet); empty for none.
    explicit TextTextureCache(const std::filesystem::path& fontSubsets = {});
    // The same with the subsets being unpacked already (FontSubsetUnpacker).
    TextTextureCache(const std::filesystem::path& fontSubsets, std::unique_ptr<FontSubsetUnpacker> unpacker);
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The widget drawn with `scale` pixels per unit of its box; null when
    // there is nothing to draw, or when it is new and the frame's time for
    // painting is spent (`deferred` is then set: draw it in a later frame).
    // Given `standIn`, a text whose size keeps changing from one frame to
    // the next is not painted at each size: the texture of the nearest size
    // painted is returned (its `scale` tells which) and `standIn` set; the
    // text is painted at its size in the first frame that asks for the same
    // size as the one before (meanwhile, while a frame's painting time is
    // spent, the nearest size stands in rather than nothing).
    const TextTexture* Get(SDL_Renderer* renderer, const engine::Text& text, float scale,
                           bool* deferred = nullptr, bool* standIn = nullptr);
    // A frame paints new texts within `seconds`, and leaves the rest to the
    // next frames, a text of several pieces (lines, sizes, faces) possibly a
    // piece a frame: a piece is started only where what it is foreseen to
    // cost (TextPaintCost) fits in what the frame has left; a frame always
    // paints a piece, so each frame gets on. Zero (the default) paints every
    // text in the frame it is first drawn in.
    void SetPaintBudget(double seconds) { m_budgetSeconds = seconds; }
    // The frame drawn next paints every text, whatever the budget (a frame
    // that is read back must show them all).
    void PaintAllInNextFrame() { m_paintAll = true; }
    // Whether the last frame left a new text to a later one.
    bool deferredInLastFrame() const { return m_deferredLast; }
    // Height in pixels of the text laid out `width` pixels wide at `scale`.
    float LaidOutHeight(const engine::Text& text, float width, float scale);
    // Frees the textures of texts not drawn for a while. Where only changed
    // parts of the screen are drawn, a text at rest is not drawn for long
    // stretches though it is on screen: a text is only unused once it also
    // missed the last kKeepWholeFrames frames drawn whole (`whole`: this
    // frame drew the whole screen). Beyond kMaxTexts, those drawn least
    // lately go first.
    void EndFrame(bool whole = true);
    // Frees every texture (the renderer they belong to is going away).
    void Clear();

    std::size_t size() const { return m_entries.size(); }
    std::uint64_t paintCount() const { return m_paintCount; }
    bool fontsAvailable() const { return m_fonts.available(); }
    const FontSet& fonts() const { return m_fonts; }

private:
    struct Entry {
        TextTexture texture;
        std::uint64_t lastUsed = 0;
        std::uint64_t lastWholeFrame = 0;
        std::string family;  // the key of the same text at any size
    };
    using Entries = std::unordered_map<std::string, Entry>;
    Entries::iterator Free(Entries::iterator entry);
    // The size a text was last asked for at, whether it had changed then.
    struct Motion {
        float scale = 0.0f;
        std::uint64_t frame = 0;
        bool moving = false;
    };

    struct Drawn {
        SDL_Surface* surface;
        int x;
        int y;
    };
    // A text being painted: laid out, then its pieces drawn one after
    // another (over several frames where a frame's time for painting runs
    // out), then put together into its textures.
    struct Painting {
        Painting() = default;
        ~Painting();
        Painting(const Painting&) = delete;
        Painting& operator=(const Painting&) = delete;
        bool done() const { return next >= block.pieces.size(); }

        engine::TextBlock block;
        int outline = 0;
        SDL_Color outlineColor{0, 0, 0, 0};
        bool bold = false;
        bool tintable = false;
        int blockTop = 0;
        std::size_t next = 0;  // the first piece not drawn yet
        std::vector<Drawn> fills;
        std::vector<Drawn> outlines;
        std::uint64_t lastUsed = 0;
    };

    // The texture of the same text at the nearest other size painted, when
    // near enough, else null; `moving` tells whether the size asked for
    // differs from the one of the frame before.
    Entry* StandInFor(const std::string& family, float scale, bool& moving);
    void Begin(Painting& painting, const engine::Text& text, float scale, bool tintable);
    void DrawPiece(Painting& painting);
    TextTexture Finish(SDL_Renderer* renderer, Painting& painting);

    TextPaintCost m_cost;
    FontSet m_fonts;
    FontSetMeasure m_measure{m_fonts};
    engine::TextLayout m_layout{m_measure};
    Entries m_entries;
    std::unordered_map<std::string, std::unique_ptr<Painting>> m_paintings;
    std::unordered_map<std::string, float> m_heights;
    std::unordered_map<std::string, Motion> m_motion;
    std::uint64_t m_frame = 0;
    std::uint64_t m_wholeFrames = 0;
    std::uint64_t m_paintCount = 0;
    double m_budgetSeconds = 0.0;
    double m_spentSeconds = 0.0;  // painting in this frame
    bool m_paintedThisFrame = false;
    bool m_deferredThisFrame = false;
    bool m_deferredLast = false;
    bool m_paintAll = false;
};

}  // namespace sdl
