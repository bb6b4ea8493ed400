/*
 * Holds the registered text measurer and a rough height estimate for when there is none. The
 * estimate walks the runs glyph by glyph, adding a line's height at each newline or wrap; a line
 * carries on from one run to the next.
 */
#include "engine/Text.h"

#include <algorithm>

#include "engine/RichText.h"

namespace engine {
namespace {
// Not owned: the measurer must outlive its registration.
const TextMeasurer* g_measurer = nullptr;
}

void TextMeasurer::Set(const TextMeasurer* measurer) {
    g_measurer = measurer;
}
const TextMeasurer* TextMeasurer::Get() {
    return g_measurer;
}

float EstimateTextHeight(const Text& text, float width) {
    // Without font metrics: an average glyph is about 0.55 em wide (CJK about 1 em).
    float height = 0.0f;
    float lineWidth = 0.0f;
    float lineHeight = static_cast<float>(text.fontSize);
    std::vector<TextRun> runs;
    if (text.richText) {
        runs = ParseRichText(text.text);
    } else {
        runs.emplace_back();
        runs.back().text = text.text;
    }
    for (const auto& run : runs) {
        float size = run.size > 0 ? static_cast<float>(run.size) : static_cast<float>(text.fontSize);
        for (std::size_t i = 0; i < run.text.size(); ++i) {
            auto c = static_cast<unsigned char>(run.text[i]);
            // UTF-8 continuation bytes are skipped, so a character counts once, at its lead byte.
            if ((c & 0xC0) == 0x80) continue;
            if (c == '\n') {
                height += lineHeight * 1.2f * text.lineSpacing;
                lineWidth = 0.0f;
                lineHeight = static_cast<float>(text.fontSize);
                continue;
            }
            // Lead bytes from 0xE0 start three- and four-byte characters, taken as full width.
            float advance = size * (c >= 0xE0 ? 1.0f : 0.55f);
            // At size 48 and width 100, a Latin glyph advances 26.4, so the fourth one wraps. A
            // line's first glyph never wraps, however narrow the box.
            if (text.wrap && lineWidth + advance > width && lineWidth > 0.0f) {
                height += lineHeight * 1.2f * text.lineSpacing;
                lineWidth = 0.0f;
            }
            lineWidth += advance;
            lineHeight = std::max(lineHeight, size);
        }
    }
    // Adds the last line, which no newline closed; empty text is thus one line high.
    return height + lineHeight * 1.2f * text.lineSpacing;
}

}  // namespace engine
