#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/RichText.h"
#include "engine/Text.h"
#include "engine/text/FontMeasure.h"

namespace engine {

// A colour in 8-bit channels, as backends draw it.
struct Rgba8 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    bool operator==(const Rgba8&) const = default;
    static Rgba8 From(const Color& c);
};

// What to lay out: styled runs and the box's width, in pixels.
struct TextLayoutSpec {
    std::vector<TextRun> runs;
    float baseSize = 48.0f;  // the widget's own size, reference pixels
    float scale = 1.0f;      // pixels per reference pixel (including any shrink to fit)
    Rgba8 color;
    bool bold = false;
    bool wrap = true;
    float boxWidth = 0.0f;  // pixels
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    // The spec of a text widget drawn with `scale` pixels per reference pixel
    // into a box `boxWidth` pixels wide. A tintable text is laid out white (its
    // colour is applied when drawn).
    static TextLayoutSpec For(const Text& text, float scale, float boxWidth, bool tintable);
};

// One stretch of text in one font and colour at its place in the block.
struct PlacedText {
    std::string text;
    int face = 0;
    int size = 0;  // pixels
    Rgba8 color;
    int x = 0;         // from the box's left edge (horizontal alignment applied)
    int baseline = 0;  // from the block's top
    int width = 0;
};

struct TextBlock {
    std::vector<PlacedText> pieces;
    int width = 0;   // widest line
    int height = 0;  // all lines
    int lineCount = 0;
    float scale = 1.0f;  // pixels per reference pixel it was laid out at
};

// Where a block's top goes in its box: 0 for upper, 0.5 for middle and 1 for
// lower anchors, times the room left over.
float VerticalAlignFactor(TextAnchor alignment);

bool HasTextOutline(const Text& text);
// Whether the widget can be laid out white and take its colour when drawn
// (no colour tags, no outline), so that a colour change needs no new layout.
bool IsTintableText(const Text& text);
// What a backend keeps a widget's drawn layout under: everything the layout
// and its painting depend on at this scale (the colours too unless tintable,
// but for the text's alpha, which it takes when drawn).
std::string TextLayoutKey(const Text& text, float scale, bool tintable);
// What a backend keeps a measured height under.
std::string TextHeightKey(const Text& text, float width, float scale);

// Breaks styled text into lines the way Japanese and Latin text is set: at
// every "\n", at spaces, and between Japanese characters where the line start
// and line end rules allow (see LineBreakRules); never inside a run of letters
// or digits unless that word alone is wider than the box. Each line is filled
// as far as it goes, except that a paragraph's last line gets words from the
// line above until it holds at least three characters besides punctuation
// (where the line above keeps as many).
class TextLayout {
public:
    explicit TextLayout(FontMeasure& fonts) : m_fonts(fonts) {}

    // False (with an error line) for text too long or too large to draw.
    static bool Drawable(const TextLayoutSpec& spec);
    TextBlock LayOut(const TextLayoutSpec& spec) const;
    // The largest proportional shrink (down to minimum pixels for the base
    // size) at which the block fits the box.
    TextBlock LayOutToFit(TextLayoutSpec spec, float boxHeight, float minBaseSize) const;

private:
    FontMeasure& m_fonts;
};

}  // namespace engine
