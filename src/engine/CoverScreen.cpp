/*
 * Stretches the box to its parent first, then widens it by the gaps between the parent and the
 * screen's edges, converted from pixels to the parent's units. Without a parent or a positive
 * scale the plain stretch stays.
 */
#include "engine/CoverScreen.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

namespace engine {

void CoverScreen::Refit() {
    RectTransform& rect = rectTransform();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    const RectTransform* parent = rect.parent();
    if (!parent) return;
    const Rect inner = parent->WorldRect();
    const Vector2 scale = parent->lossyScale();
    if (!(scale.x > 0.0f) || !(scale.y > 0.0f)) return;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Reference units the screen reaches beyond the parent on each side.
    const float left = inner.x / scale.x;
    const float right = (w - inner.x - inner.width) / scale.x;
    const float bottom = inner.y / scale.y;
    const float top = (h - inner.y - inner.height) / scale.y;
    rect.SetSizeDelta({left + right, bottom + top});
    // The size grows evenly about the centre, so unequal gaps need a shift: left 100 and right 300
    // add 200 per side, and moving by 100 makes that 100 and 300.
    rect.SetAnchoredPosition({(right - left) * 0.5f, (top - bottom) * 0.5f});
}

}  // namespace engine
