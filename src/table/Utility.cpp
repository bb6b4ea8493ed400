/*
 * Turns a screen point into the local space of a box's parent and places the box there. A box
 * without a parent takes the point unchanged.
 */
#include "table/Utility.h"

engine::Vector2 Utility::GetUILocalPosAtScreenPoint(const engine::RectTransform& rect,
                                                    engine::Vector2 screenPoint) {
    const engine::RectTransform* parent = rect.parent();
    return parent ? parent->WorldToLocal(screenPoint) : screenPoint;
}

void Utility::SetUIAtScreenPoint(engine::RectTransform& rect, engine::Vector2 screenPoint) {
    const engine::Vector2 local = GetUILocalPosAtScreenPoint(rect, screenPoint);
    rect.SetLocalPosition({local.x, local.y, 0.0f});
}
