/*
 * Computes the canvas's scale, size and pixel rectangle for a given screen, and intersects
 * rectangles.
 */
#include "engine/CanvasPlacement.h"

#include <algorithm>

#include "engine/Screen.h"

namespace engine {

CanvasPlacement PlaceCanvas(int screenWidth, int screenHeight, Rect safeArea) {
    const float w = static_cast<float>(std::max(1, screenWidth));
    const float h = static_cast<float>(std::max(1, screenHeight));
    CanvasPlacement p;
    p.scale = std::min(safeArea.width / kReferenceWidth, safeArea.height / kReferenceHeight);
    // The negated test also catches NaN; the whole screen then decides the scale.
    if (!(p.scale > 0.0f)) p.scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    // A 1080 x 2400 screen that is all safe area gives scale 1 and 2400 units; a 1920 x 1080 one
    // gives 0.5625 and 1920 units, 607.5 pixels wide.
    const float unitsTall = std::clamp(h / p.scale, kReferenceHeight, kMaxCanvasHeight);
    p.size = {kReferenceWidth, unitsTall};
    const float pixelWidth = kReferenceWidth * p.scale;
    const float pixelHeight = unitsTall * p.scale;
    // Centred on the safe area, and kept on the screen where it fits.
    const Vector2 centre = safeArea.center();
    auto place = [](float middle, float length, float screen) {
        float start = middle - length * 0.5f;
        // Without the test, a canvas longer than the screen would give clamp an upper bound below
        // its lower one, which is undefined.
        if (length <= screen) start = std::clamp(start, 0.0f, screen - length);
        return start;
    };
    p.rect = {place(centre.x, pixelWidth, w), place(centre.y, pixelHeight, h), pixelWidth, pixelHeight};
    return p;
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {b.x, b.y, 0.0f, 0.0f};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
