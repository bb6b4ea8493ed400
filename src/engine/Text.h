#pragma once

#include <string>

#include "engine/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Rich text (colour and size tags) in the box, wrapped at its width; when
// bestFit is set the size shrinks (down to minFontSize) until the text fits.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    ENGINE_CLONEABLE(Text)

    std::string text;
    int fontSize = 48;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    bool wrap = true;
    bool bestFit = true;
    int minFontSize = 10;
    float lineSpacing = 1.0f;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;
};

// Measures laid-out text; the renderer registers one so that layout code
// (scroll views) can size boxes to their text.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Height in reference pixels of the text laid out at the given width.
    virtual float PreferredHeight(const Text& text, float width) const = 0;

    static void Set(const TextMeasurer* measurer);
    static const TextMeasurer* Get();
};

// Height estimate used when no renderer measures text.
float EstimateTextHeight(const Text& text, float width);

}  // namespace engine
