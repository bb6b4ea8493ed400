/*
 * Changes one coordinate by reading the whole vector, replacing that part and writing it back, so
 * the other keeps its value. The setters share the static vector2, so nothing may be kept in it
 * between calls.
 */
#include "table/EX_RectTransform.h"

engine::Vector2 EX_RectTransform::vector2{};

void EX_RectTransform::SetAnchoredPositionX(engine::RectTransform& rt, float x) {
    vector2 = rt.anchoredPosition();
    vector2.x = x;
    rt.SetAnchoredPosition(vector2);
}

void EX_RectTransform::SetAnchoredPositionY(engine::RectTransform& rt, float y) {
    vector2 = rt.anchoredPosition();
    vector2.y = y;
    rt.SetAnchoredPosition(vector2);
}

void EX_RectTransform::SetSizeDeltaX(engine::RectTransform& rt, float x) {
    vector2 = rt.sizeDelta();
    vector2.x = x;
    rt.SetSizeDelta(vector2);
}

void EX_RectTransform::SetSizeDeltaY(engine::RectTransform& rt, float y) {
    vector2 = rt.sizeDelta();
    vector2.y = y;
    rt.SetSizeDelta(vector2);
}
