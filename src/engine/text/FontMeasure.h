#pragma once

#include <string_view>

namespace engine {

// One font of a backend: a face (0 is the primary face), a size in pixels and
// a weight.
struct FontKey {
    int face = 0;
    int size = 0;
    bool bold = false;
    bool operator==(const FontKey&) const = default;
};

// Vertical metrics of a font, in pixels: ascent above the baseline, descent
// below it (positive), and the distance between the baselines of two lines.
struct LineMetrics {
    int ascent = 0;
    int descent = 0;
    int lineSkip = 0;
};

// What the text layout asks of a backend's fonts. The desktop answers from
// its TrueType faces, the browser from its canvas; the layout itself is the
// same everywhere.
class FontMeasure {
public:
    virtual ~FontMeasure() = default;

    // False when no font can be used; text then lays out empty.
    virtual bool available() const = 0;
    // The face that draws a character (the primary one unless only another
    // face has its glyph).
    virtual int FaceFor(char32_t character) = 0;
    // Advance width in pixels of UTF-8 text drawn in one font, kerning included.
    virtual int Advance(std::string_view utf8, const FontKey& font) = 0;
    virtual LineMetrics Metrics(const FontKey& font) = 0;
};

}  // namespace engine
