/*
 * Turns the screen's safe area into anchors, as fractions of the parent's box, so that an object's
 * box covers it. Start and Update reach Fit through Refit or FitIfStale, while FitAbove does so
 * early for a whole chain of ancestors.
 */
#include "table/AdjustToSafeArea.h"

#include "engine/CanvasPlacement.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

void AdjustToSafeArea::Fit(engine::RectTransform& rect) {
    const engine::RectTransform* parent = rect.parent();
    const engine::Rect outer = parent ? parent->WorldRect()
                                      : engine::Rect{0, 0, static_cast<float>(engine::Screen::width()),
                                                     static_cast<float>(engine::Screen::height())};
    // The negated tests also catch NaN; without a usable parent size the divisions below have no
    // meaning, so the box fills its parent.
    if (!(outer.width > 0.0f) || !(outer.height > 0.0f)) {
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        return;
    }
    engine::Rect safe = engine::Intersection(engine::Screen::safeArea(), outer);
    // Without an overlap the whole parent is used, so the box never collapses.
    if (safe.width <= 0.0f || safe.height <= 0.0f) safe = outer;
    // With a parent at y 0 and 2000 high, a safe area from 100 to 1900 gives anchors 0.05 and
    // 0.95.
    rect.SetAnchorMin({(safe.x - outer.x) / outer.width, (safe.y - outer.y) / outer.height});
    rect.SetAnchorMax(
        {(safe.x + safe.width - outer.x) / outer.width, (safe.y + safe.height - outer.y) / outer.height});
}

void AdjustToSafeArea::FitAbove(engine::GameObject& object) {
    // Outermost first: an inner box's fit reads its parent's.
    constexpr int kMaxDepth = 32;
    engine::GameObject* chain[kMaxDepth];
    int count = 0;
    for (engine::GameObject* o = &object; o && count < kMaxDepth; o = o->parent())
        chain[count++] = o;
    for (int i = count - 1; i >= 0; --i)
        if (auto* fit = chain[i]->GetComponent<AdjustToSafeArea>()) fit->FitIfStale();
}

std::vector<AdjustToSafeArea*> AdjustToSafeArea::Above(engine::GameObject& object) {
    std::vector<AdjustToSafeArea*> fits;
    // Inserting at the front turns the upward walk into outermost-first order.
    for (engine::GameObject* o = &object; o; o = o->parent())
        if (auto* fit = o->GetComponent<AdjustToSafeArea>()) fits.insert(fits.begin(), fit);
    return fits;
}

void AdjustToSafeArea::Refit() {
    Fit(rectTransform());
}

void AdjustToSafeArea::Start() {
    panel = &rectTransform();
    FitIfStale();
}

void AdjustToSafeArea::Update() {
    if (panel && applyOnUpdate) Refit();
    FitIfStale();
}
