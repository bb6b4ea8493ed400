#pragma once

#include "engine/text/FontMeasure.h"

namespace sdl {

class FontSet;

// The desktop's fonts as the text layout measures them (SDL2_ttf advances
// with kerning, and the faces' own line metrics).
class FontSetMeasure : public engine::FontMeasure {
public:
    explicit FontSetMeasure(FontSet& fonts) : m_fonts(fonts) {}

    bool available() const override;
    int FaceFor(char32_t character) override;
    int Advance(std::string_view utf8, const engine::FontKey& font) override;
    engine::LineMetrics Metrics(const engine::FontKey& font) override;

private:
    FontSet& m_fonts;
};

}  // namespace sdl
