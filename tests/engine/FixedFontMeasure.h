#pragma once

#include <string_view>

#include "engine/text/FontMeasure.h"
#include "engine/text/LineBreakRules.h"
#include "engine/text/Utf8Reader.h"

// Fonts with round numbers: a wide (CJK) character is one em, anything else
// half an em; suit symbols come from face 1. Lines are 1.25 em apart.
class FixedFontMeasure : public engine::FontMeasure {
public:
    bool available() const override { return true; }
    int FaceFor(char32_t c) override { return c >= 0x2660 && c <= 0x2667 ? 1 : 0; }
    int Advance(std::string_view utf8, const engine::FontKey& font) override {
        int width = 0;
        for (std::size_t i = 0; i < utf8.size();)
            width += CharWidth(engine::NextCodepoint(utf8, i), font.size);
        return width;
    }
    engine::LineMetrics Metrics(const engine::FontKey& font) override {
        return {font.size * 4 / 5, font.size / 5, font.size * 5 / 4};
    }
    static int CharWidth(char32_t c, int size) { return engine::IsWide(c) ? size : size / 2; }
};
