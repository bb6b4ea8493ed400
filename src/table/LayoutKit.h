#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"

class UI_Card;

// Small builders for the table's scene objects. Positions are reference
// pixels of the 1080 x 1920 canvas; y grows upwards.
namespace table_layout {

// Card size on the table, the proportions of the card pictures (5:7).
inline constexpr engine::Vector2 kCardSize{220.0f, 308.0f};
inline constexpr engine::Vector2 kDeckSize{160.0f, 224.0f};

// The table's palette.
namespace palette {
inline constexpr engine::Color kGold{0.95f, 0.78f, 0.30f, 1.0f};
inline constexpr engine::Color kHighlight{1.0f, 0.86f, 0.25f, 1.0f};
inline constexpr engine::Color kInk{0.10f, 0.12f, 0.13f, 1.0f};
inline constexpr engine::Color kPaper{0.98f, 0.97f, 0.93f, 1.0f};
inline constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace palette

// An object centred on its parent's centre plus `position`, of `size`.
engine::GameObject& Box(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                        engine::Vector2 size);
// An object filling its parent, inset by `inset` on every side.
engine::GameObject& Fill(const std::string& name, engine::GameObject& parent, float inset = 0.0f);
// A full-width strip along the top (top = true) or bottom edge of the parent.
engine::GameObject& EdgeStrip(const std::string& name, engine::GameObject& parent, bool top, float height,
                              float sideInset = 0.0f);

// A colour box (no picture). Decorative boxes catch no taps.
engine::Image& Paint(engine::GameObject& object, engine::Color color, float cornerRadius = 0.0f,
                     bool catchesTaps = false);
// An object `name` filled with `color` over the whole screen, beyond a
// letterboxed canvas: backgrounds and dimming backdrops. One that catches taps
// takes every tap that nothing above it takes.
engine::Image& ScreenCover(const std::string& name, engine::GameObject& parent, engine::Color color,
                           bool catchesTaps = false);
engine::Text& Label(engine::GameObject& object, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = false);
void Outline(engine::Text& text, engine::Color color, float width);

// The "SafeArea" child of a widget: fills it and fits the safe area.
engine::GameObject& SafeArea(engine::GameObject& widget);
// A widget's own object under the canvas, filling it.
engine::GameObject& Widget(const std::string& name, engine::GameObject& canvas);

// A card: picture image, tap button and card widget on one object, showing
// `sprite` until a state is set.
UI_Card& Card(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
              engine::Vector2 size = kCardSize, const std::string& sprite = "z01", bool catchesTaps = true);

}  // namespace table_layout
