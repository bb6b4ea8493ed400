#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Math.h"
#include "engine/Text.h"
#include "engine/text/TextLayout.h"
#include "platform/web/WebFontMeasure.h"

namespace web {

// Lays out text widgets with the shared line breaker over the canvas's
// measures and draws them as runs of canvas text. Layouts are kept while
// their text is drawn, so a frame measures only what changed.
class WebTextPainter {
public:
    // Draws the widget into `box` (canvas pixels, top left origin), laid out
    // at `scale` pixels per unit of its box and `widthScale` times as wide.
    void Draw(const engine::Text& text, const engine::Color& tint, const engine::Rect& box, float scale,
              float widthScale);
    // Height in pixels of the text laid out `width` pixels wide at `scale`.
    float LaidOutHeight(const engine::Text& text, float width, float scale);
    // Forgets the layouts of texts not drawn for a while.
    void EndFrame();

    std::size_t size() const { return m_blocks.size(); }

private:
    struct Entry {
        engine::TextBlock block;
        std::uint64_t lastUsed = 0;
    };

    const engine::TextBlock& BlockFor(const engine::Text& text, float scale, bool tintable);

    WebFontMeasure m_measure;
    engine::TextLayout m_layout{m_measure};
    std::unordered_map<std::string, Entry> m_blocks;
    std::unordered_map<std::string, float> m_heights;
    std::uint64_t m_frame = 0;
};

}  // namespace web
