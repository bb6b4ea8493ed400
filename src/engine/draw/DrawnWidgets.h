#pragma once

#include <algorithm>
#include <optional>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"

// What every renderer draws of one object, kept in one place so that the
// backends cannot come to disagree on it.
namespace engine {

// A colour as drawn under a tint: channel by channel, the two multiplied.
constexpr Color Tinted(const Color& color, const Color& tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

// The outline of an image under a tint, or nothing when it has none to draw;
// it fades with the image's own alpha.
inline std::optional<Color> OutlineOf(const Image& image, const Color& tint) {
    if (!(image.outlineWidth > 0.0f && image.outlineColor.a > 0.0f)) return std::nullopt;
    Color line = Tinted(image.outlineColor, tint);
    line.a *= std::clamp(image.color.a, 0.0f, 1.0f);
    return line;
}

// Calls drawImage(image, tint) and drawText(text, tint) for the enabled image
// and text widgets of `object`, in the order of its components. The tint is a
// button's on the object (the last one's where there are several), white
// without one; it applies to every widget of the object, whichever comes first.
template <typename DrawImage, typename DrawText>
void DrawWidgets(const GameObject& object, DrawImage&& drawImage, DrawText&& drawText) {
    Color tint = Color::White();
    for (const auto& c : object.components())
        if (const auto* button = dynamic_cast<const Button*>(c.get())) tint = button->DrawTint();
    for (const auto& c : object.components()) {
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            if (image->enabled) drawImage(*image, tint);
        } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
            if (text->enabled) drawText(*text, tint);
        }
    }
}

}  // namespace engine
