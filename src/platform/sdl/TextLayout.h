#pragma once

#include <SDL2/SDL_pixels.h>

#include <string>
#include <vector>

#include "engine/RichText.h"
#include "engine/Text.h"

namespace sdl {

class FontSet;

// What to lay out: styled runs and the box's width, in pixels.
struct TextLayoutSpec {
    std::vector<engine::TextRun> runs;
    float baseSize = 48.0f;  // the widget's own size, reference pixels
    float scale = 1.0f;      // pixels per reference pixel (including any shrink to fit)
    SDL_Color color{255, 255, 255, 255};
    bool bold = false;
    bool wrap = true;
    float boxWidth = 0.0f;  // pixels
    float lineSpacing = 1.0f;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
};

// One stretch of text in one font and colour at its place in the block.
struct PlacedText {
    std::string text;
    int face = 0;
    int size = 0;  // pixels
    SDL_Color color{255, 255, 255, 255};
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

// Breaks styled text into lines: at spaces between words, between any two
// characters of Japanese (keeping closing punctuation off the start of a line
// and opening brackets off its end), inside a word only when the word alone is
// wider than the box, and at every "\n".
class TextLayout {
public:
    explicit TextLayout(FontSet& fonts) : m_fonts(fonts) {}

    TextBlock LayOut(const TextLayoutSpec& spec) const;
    // The largest proportional shrink (down to minimum pixels for the base
    // size) at which the block fits the box.
    TextBlock LayOutToFit(TextLayoutSpec spec, float boxHeight, float minBaseSize) const;

private:
    FontSet& m_fonts;
};

}  // namespace sdl
