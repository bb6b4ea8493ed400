#pragma once

#include <cstdint>

#include "engine/Math.h"

// Colour construction.
class EX_Color {
public:
    // (r/255, g/255, b/255, a/255).
    static engine::Color RGBA(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // The same colour with alpha fAlpha clamped to 0..1 (not-a-number gives 0).
    static engine::Color ChangeAlpha(const engine::Color& color, float fAlpha);
};
