#include "engine/RectTransform.h"

#include <numbers>

#include "engine/GameObject.h"

namespace engine {

RectTransform* RectTransform::parent() const {
    GameObject* p = m_owner->parent();
    return p ? &p->rect() : nullptr;
}

Vector2 RectTransform::ParentRectMin() const {
    const RectTransform* p = parent();
    return p ? p->rect().min() : Vector2{};
}

Vector2 RectTransform::ParentRectSize() const {
    const RectTransform* p = parent();
    return p ? p->rect().size() : Vector2{};
}

Rect RectTransform::rect() const {
    Vector2 size =
        m_isRoot ? m_rootSize : Vector2::Scale(anchorMax - anchorMin, ParentRectSize()) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const {
    if (m_isRoot) return {m_rootCenter.x, m_rootCenter.y, localPositionZ};
    Vector2 anchorRef{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                      anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    Vector2 p = ParentRectMin() + Vector2::Scale(anchorRef, ParentRectSize()) + anchoredPosition;
    return {p.x, p.y, localPositionZ};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    Vector3 current = localPosition();
    anchoredPosition = anchoredPosition + Vector2{position.x - current.x, position.y - current.y};
    localPositionZ = position.z;
}

float RectTransform::LocalScaleXWithTurn() const {
    if (localRotationY == 0.0f) return localScale.x;
    return localScale.x * static_cast<float>(std::cos(localRotationY * std::numbers::pi / 180.0));
}

Vector2 RectTransform::lossyScale() const {
    float sx = m_isRoot ? m_rootScale : LocalScaleXWithTurn();
    float sy = m_isRoot ? m_rootScale : localScale.y;
    for (const RectTransform* p = parent(); p; p = p->parent()) {
        sx *= p->m_isRoot ? p->m_rootScale : p->LocalScaleXWithTurn();
        sy *= p->m_isRoot ? p->m_rootScale : p->localScale.y;
    }
    return {sx, sy};
}

Vector2 RectTransform::LocalToWorld(Vector2 local) const {
    Vector2 p = local;
    for (const RectTransform* t = this; t; t = t->parent()) {
        float sx = t->m_isRoot ? t->m_rootScale : t->LocalScaleXWithTurn();
        float sy = t->m_isRoot ? t->m_rootScale : t->localScale.y;
        Vector3 lp = t->localPosition();
        p = {lp.x + p.x * sx, lp.y + p.y * sy};
    }
    return p;
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
    const RectTransform* p = parent();
    Vector2 inParent = p ? p->WorldToLocal(world) : world;
    float sx = m_isRoot ? m_rootScale : LocalScaleXWithTurn();
    float sy = m_isRoot ? m_rootScale : localScale.y;
    Vector3 lp = localPosition();
    return {sx != 0.0f ? (inParent.x - lp.x) / sx : 0.0f, sy != 0.0f ? (inParent.y - lp.y) / sy : 0.0f};
}

Vector3 RectTransform::position() const {
    Vector2 p = LocalToWorld({0, 0});
    return {p.x, p.y, localPositionZ};
}

void RectTransform::SetPosition(Vector3 world) {
    const RectTransform* p = parent();
    Vector2 local = p ? p->WorldToLocal(world.xy()) : world.xy();
    SetLocalPosition({local.x, local.y, world.z});
}

Rect RectTransform::WorldRect() const {
    Rect r = rect();
    Vector2 a = LocalToWorld(r.min());
    Vector2 b = LocalToWorld(r.max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void RectTransform::SetRootPlacement(Vector2 worldCenter, float scale, Vector2 size) {
    m_isRoot = true;
    m_rootCenter = worldCenter;
    m_rootScale = scale;
    m_rootSize = size;
    pivot = {0.5f, 0.5f};
}

}  // namespace engine
