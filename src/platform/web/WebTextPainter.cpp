/*
 * Lays out text widgets and sends their pieces to the page's canvas. Draw takes a layout from
 * BlockFor, which builds it only when its key is new, then colours and places each piece.
 * LaidOutHeight remembers bare heights in a separate map. EndFrame advances the counter that
 * BlockFor stamps on entries, so layouts age only when it is called.
 */
#include "platform/web/WebTextPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/draw/DrawnWidgets.h"
#include "platform/web/WebColor.h"
#include "platform/web/WebHost.h"

namespace web {
namespace {

// Frames a text may go undrawn before its layout is forgotten.
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::size_t kMaxRememberedHeights = 4096;

}  // namespace

// The reference points into m_blocks: later insertions leave it valid, but EndFrame may erase its
// entry.
const engine::TextBlock& WebTextPainter::BlockFor(const engine::Text& text, float scale, bool tintable) {
    std::string key = engine::TextLayoutKey(text, scale, tintable);
    auto it = m_blocks.find(key);
    if (it == m_blocks.end()) {
        const engine::Rect box = text.rectTransform().rect();
        // The box is in widget units, so a width of 200 at scale 1.5 is laid out in 300 pixels.
        const engine::TextLayoutSpec spec =
            engine::TextLayoutSpec::For(text, scale, box.width * scale, tintable);
        Entry entry;
        entry.block = text.bestFit ? m_layout.LayOutToFit(spec, box.height * scale,
                                                          static_cast<float>(text.minFontSize))
                                   : m_layout.LayOut(spec);
        it = m_blocks.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.lastUsed = m_frame;
    return it->second.block;
}

void WebTextPainter::Draw(const engine::Text& text, const engine::Color& tint, const engine::Rect& box,
                          float scale, float widthScale) {
    if (text.text.empty() || scale <= 0.0f) return;
    const engine::Color color = engine::Tinted(text.color, tint);
    if (engine::Rgba8::From(color).a == 0) return;
    const bool tintable = engine::IsTintableText(text);
    const engine::TextBlock& block = BlockFor(text, scale, tintable);
    if (block.pieces.empty()) return;

    // Tintable text multiplies its pieces by its own colour and the tint, other text by the tint
    // alone; alpha takes color.a either way.
    const engine::Color mod = tintable ? color : tint;
    // With a factor of 0.5, a 40 pixel block in a 100 pixel box starts 30 down; a 140 pixel block
    // starts at -20 and overflows both edges.
    const float blockTop = std::round((box.height - static_cast<float>(block.height)) *
                                      engine::VerticalAlignFactor(text.alignment));
    std::uint32_t outline = 0;
    float outlineWidth = 0.0f;
    if (engine::HasTextOutline(text)) {
        outline = PackRgba(engine::Color{text.outlineColor.r * mod.r, text.outlineColor.g * mod.g,
                                         text.outlineColor.b * mod.b, text.outlineColor.a * color.a});
        // A thin outline would round to 0, so it is held at one pixel or more.
        outlineWidth = std::max(1.0f, std::round(text.outlineWidth * block.scale));
    }
    for (const auto& piece : block.pieces) {
        if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
        const std::uint32_t rgba =
            PackRgba(engine::Color{piece.color.r / 255.0f * mod.r, piece.color.g / 255.0f * mod.g,
                                   piece.color.b / 255.0f * mod.b, piece.color.a / 255.0f * color.a});
        // Offsets are stretched here, the glyphs by the host: a piece at x 40 with widthScale 1.5
        // starts 60 pixels into the box.
        host_canvas_text(piece.text.data(), piece.text.size(),
                         box.x + static_cast<float>(piece.x) * widthScale,
                         box.y + blockTop + static_cast<float>(piece.baseline), piece.size, text.bold ? 1 : 0,
                         rgba, widthScale, outline, outlineWidth);
    }
}

float WebTextPainter::LaidOutHeight(const engine::Text& text, float width, float scale) {
    if (text.text.empty() || scale <= 0.0f) return 0.0f;
    std::string key = engine::TextHeightKey(text, width, scale);
    if (auto it = m_heights.find(key); it != m_heights.end()) return it->second;
    // Emptying the whole map bounds it at the limit and costs only new layouts.
    if (m_heights.size() >= kMaxRememberedHeights) m_heights.clear();
    // `width` is already in pixels, so unlike in BlockFor it is not multiplied by scale.
    const engine::TextBlock block = m_layout.LayOut(engine::TextLayoutSpec::For(text, scale, width, true));
    const float height = static_cast<float>(block.height);
    m_heights.emplace(std::move(key), height);
    return height;
}

void WebTextPainter::EndFrame() {
    ++m_frame;
    // An entry last used at frame 10 survives frame 130 and goes at 131. Adding to lastUsed avoids
    // unsigned wraparound in the first frames.
    std::erase_if(m_blocks,
                  [this](const auto& item) { return item.second.lastUsed + kKeepFrames < m_frame; });
}

}  // namespace web
