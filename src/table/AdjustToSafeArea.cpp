#include "table/AdjustToSafeArea.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

void AdjustToSafeArea::Fit(engine::RectTransform& rect) {
    const engine::Rect safe = engine::Screen::safeArea();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    rect.anchorMin = {safe.x / w, safe.y / h};
    rect.anchorMax = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
}

void AdjustToSafeArea::Awake() {
    Fit(rectTransform());
}

void AdjustToSafeArea::Start() {
    panel = &rectTransform();
    Fit(*panel);
}

void AdjustToSafeArea::Update() {
    if (applyOnUpdate && panel) Fit(*panel);
}
