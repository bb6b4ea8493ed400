#pragma once

#include "engine/Math.h"

namespace engine {

// Where the reference canvas stands on a screen. It is always 1080 units
// wide; the safe area holds at least 1080 x 1920 units of it, and in the
// height it stretches over the whole screen up to the proportions of the
// tallest phones (9:21), so panels reach the edges of a tall screen. On wider
// screens it stands centred on the safe area with the screen's background on
// both sides.
struct CanvasPlacement {
    float scale = 1.0f;  // pixels per reference unit
    Rect rect;           // in screen pixels, origin at the bottom left
    Vector2 size;        // in reference units
};

// The tallest canvas, in reference units (9:21).
inline constexpr float kMaxCanvasHeight = 2520.0f;

// `safeArea` must lie inside the screen and have a positive size (see
// SanitizeSafeArea).
CanvasPlacement PlaceCanvas(int screenWidth, int screenHeight, Rect safeArea);

// The part of `a` inside `b`; an empty rectangle at b's corner when they do
// not meet.
Rect Intersection(const Rect& a, const Rect& b);

}  // namespace engine
