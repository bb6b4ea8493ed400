/*
 * Builds new colour values from byte channels or an existing colour.
 */
#include "foundation/EX_Color.h"

engine::Color EX_Color::RGBA(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

engine::Color EX_Color::ChangeAlpha(const engine::Color& color, float fAlpha) {
    // Not-a-number fails the first comparison and becomes 0.
    float alpha = fAlpha > 0.0f ? (fAlpha < 1.0f ? fAlpha : 1.0f) : 0.0f;
    return {color.r, color.g, color.b, alpha};
}
