#pragma once

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "sound/SoundIDs.h"

// Building blocks shared by the screens' scene builders: the look of the
// game's panels, buttons and texts in one place, so every screen matches.
namespace screen_parts {

// The palette of the screens.
inline constexpr engine::Color kFelt{0.05f, 0.33f, 0.2f, 1};
inline constexpr engine::Color kFeltLight{0.08f, 0.42f, 0.26f, 1};
inline constexpr engine::Color kFeltEdge{0.03f, 0.22f, 0.13f, 1};
inline constexpr engine::Color kPaper{0.99f, 0.97f, 0.91f, 1};
inline constexpr engine::Color kPaperEdge{0.55f, 0.42f, 0.22f, 1};
inline constexpr engine::Color kInk{0.16f, 0.12f, 0.08f, 1};
inline constexpr engine::Color kInkSoft{0.4f, 0.33f, 0.25f, 1};  // hints and captions on paper
inline constexpr engine::Color kGold{0.95f, 0.76f, 0.22f, 1};
inline constexpr engine::Color kCrimson{0.78f, 0.11f, 0.15f, 1};
inline constexpr engine::Color kNavy{0.1f, 0.16f, 0.36f, 1};
inline constexpr engine::Color kSlate{0.33f, 0.37f, 0.45f, 1};  // the way back
inline constexpr engine::Color kShadow{0, 0, 0, 0.3f};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

// A box anchored at one point of its parent (fractions 0..1), with its centre
// `offset` reference pixels away from that point.
struct Place {
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 offset{0, 0};
    engine::Vector2 size{100, 100};
};

// A root object with a reference canvas.
engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0);
// The felt table covering the whole canvas.
engine::GameObject& MakeBackground(engine::GameObject& canvas);
// The child "SafeArea" fitted to the device's safe area.
engine::GameObject& MakeSafeArea(engine::GameObject& canvas);

engine::GameObject& MakeObject(const std::string& name, engine::GameObject& parent, const Place& place);
engine::Image& MakeBox(const std::string& name, engine::GameObject& parent, const Place& place,
                       engine::Color color, float cornerRadius = 0.0f);
engine::Text& MakeText(const std::string& name, engine::GameObject& parent, const Place& place,
                       const std::string& text, int fontSize, engine::Color color,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A text filling its parent.
engine::Text& MakeFillText(const std::string& name, engine::GameObject& parent, const std::string& text,
                           int fontSize, engine::Color color,
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// The cream panel with its drop shadow; returns the panel object `name`.
engine::GameObject& MakePanel(const std::string& name, engine::GameObject& parent, const Place& place);
// A heading ribbon at the top of a screen.
engine::GameObject& MakeHeader(engine::GameObject& safeArea, const std::string& title);

// The frame every screen starts from: the root "Canvas" with the felt
// background, its child "SafeArea" and, when `title` is not empty, the
// heading ribbon.
struct ScreenFrame {
    engine::GameObject& canvas;
    engine::GameObject& safeArea;
};
ScreenFrame MakeScreen(const std::string& title);

// A raised button `name` with its label in the child "Text". The shadow is a
// sibling drawn before it, so it never takes presses.
engine::Button& MakeButton(const std::string& name, engine::GameObject& parent, const Place& place,
                           const std::string& label, engine::Color face, int fontSize = 56);

// Makes a click on the button play the sound effect.
engine::Button& WithSound(engine::Button& button, SoundIDs::E_SE2D eID);

// The "もどる" button `name` at the foot of a screen, its centre `height`
// reference pixels above the safe area's bottom edge, with the cancel sound.
engine::Button& MakeReturnButton(const std::string& name, engine::GameObject& safeArea, float height);

// The label text of a button made by MakeButton.
engine::Text* ButtonLabel(engine::Button& button);

}  // namespace screen_parts
