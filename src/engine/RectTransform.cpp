#include "engine/RectTransform.h"

#include <numbers>

#include "engine/GameObject.h"

namespace engine {

RectTransform* RectTransform::parent() const {
    GameObject* p = m_owner->parent();
    return p ? &p->rect() : nullptr;
}

Vector2 RectTransform::ParentRectSize() const {
    const RectTransform* p = parent();
    return p ? p->rect().size() : Vector2{};
}

Rect RectTransform::RectIn(Vector2 parentSize) const {
    Vector2 size =
        m_isRoot ? m_rootSize : Vector2::Scale(m_anchorMax - m_anchorMin, parentSize) + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::LocalPositionIn(const Rect& parentRect) const {
    if (m_isRoot) return {m_rootCenter.x, m_rootCenter.y, m_localPositionZ};
    Vector2 anchorRef{m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x,
                      m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y};
    Vector2 p = parentRect.min() + Vector2::Scale(anchorRef, parentRect.size()) + m_anchoredPosition;
    return {p.x, p.y, m_localPositionZ};
}

Rect RectTransform::rect() const {
    return RectIn(ParentRectSize());
}

Vector3 RectTransform::localPosition() const {
    const RectTransform* p = parent();
    return LocalPositionIn(p ? p->rect() : Rect{});
}

int RectTransform::Chain(const RectTransform* (&chain)[kMaxChain], Rect (&rects)[kMaxChain]) const {
    // Each box depends on its parent's, so the boxes are resolved once, from
    // the root down, instead of once per ancestor that asks.
    int n = 0;
    for (const RectTransform* t = this; t; t = t->parent()) {
        if (n == kMaxChain) return 0;
        chain[n++] = t;
    }
    rects[n - 1] = chain[n - 1]->RectIn({});
    for (int i = n - 2; i >= 0; --i)
        rects[i] = chain[i]->RectIn(rects[i + 1].size());
    return n;
}

void RectTransform::SetLocalPosition(Vector3 position) {
    Vector3 current = localPosition();
    m_anchoredPosition = m_anchoredPosition + Vector2{position.x - current.x, position.y - current.y};
    m_localPositionZ = position.z;
}

float RectTransform::LocalScaleXWithTurn() const {
    if (m_localRotationY == 0.0f) return m_localScale.x;
    return m_localScale.x * static_cast<float>(std::cos(m_localRotationY * std::numbers::pi / 180.0));
}

Vector2 RectTransform::lossyScale() const {
    float sx = m_isRoot ? m_rootScale : LocalScaleXWithTurn();
    float sy = m_isRoot ? m_rootScale : m_localScale.y;
    for (const RectTransform* p = parent(); p; p = p->parent()) {
        sx *= p->m_isRoot ? p->m_rootScale : p->LocalScaleXWithTurn();
        sy *= p->m_isRoot ? p->m_rootScale : p->m_localScale.y;
    }
    return {sx, sy};
}

Vector2 RectTransform::LocalToWorld(Vector2 local) const {
    const RectTransform* chain[kMaxChain];
    Rect rects[kMaxChain];
    int n = Chain(chain, rects);
    Vector2 p = local;
    if (n == 0) {
        for (const RectTransform* t = this; t; t = t->parent()) {
            Vector3 lp = t->localPosition();
            p = {lp.x + p.x * t->ScaleX(), lp.y + p.y * t->ScaleY()};
        }
        return p;
    }
    for (int i = 0; i < n; ++i) {
        const RectTransform* t = chain[i];
        Vector3 lp = t->LocalPositionIn(i + 1 < n ? rects[i + 1] : Rect{});
        p = {lp.x + p.x * t->ScaleX(), lp.y + p.y * t->ScaleY()};
    }
    return p;
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
    const RectTransform* chain[kMaxChain];
    Rect rects[kMaxChain];
    int n = Chain(chain, rects);
    if (n == 0) {
        const RectTransform* p = parent();
        return ToLocal(p ? p->WorldToLocal(world) : world, localPosition());
    }
    Vector2 p = world;
    for (int i = n - 1; i >= 0; --i)
        p = chain[i]->ToLocal(p, chain[i]->LocalPositionIn(i + 1 < n ? rects[i + 1] : Rect{}));
    return p;
}

Vector2 RectTransform::ToLocal(Vector2 inParent, Vector3 lp) const {
    float sx = ScaleX();
    float sy = ScaleY();
    return {sx != 0.0f ? (inParent.x - lp.x) / sx : 0.0f, sy != 0.0f ? (inParent.y - lp.y) / sy : 0.0f};
}

Vector3 RectTransform::position() const {
    Vector2 p = LocalToWorld({0, 0});
    return {p.x, p.y, m_localPositionZ};
}

void RectTransform::SetPosition(Vector3 world) {
    const RectTransform* p = parent();
    Vector2 local = p ? p->WorldToLocal(world.xy()) : world.xy();
    SetLocalPosition({local.x, local.y, world.z});
}

Rect RectTransform::WorldRect() const {
    const RectTransform* chain[kMaxChain];
    Rect rects[kMaxChain];
    const int n = Chain(chain, rects);
    Vector2 a;
    Vector2 b;
    if (n == 0) {
        Rect r = rect();
        a = LocalToWorld(r.min());
        b = LocalToWorld(r.max());
    } else {
        // Both corners through the chain resolved once.
        a = rects[0].min();
        b = rects[0].max();
        for (int i = 0; i < n; ++i) {
            const RectTransform* t = chain[i];
            const Vector3 lp = t->LocalPositionIn(i + 1 < n ? rects[i + 1] : Rect{});
            const float sx = t->ScaleX();
            const float sy = t->ScaleY();
            a = {lp.x + a.x * sx, lp.y + a.y * sy};
            b = {lp.x + b.x * sx, lp.y + b.y * sy};
        }
    }
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void RectTransform::SetRootPlacement(Vector2 worldCenter, float scale, Vector2 size) {
    m_isRoot = true;
    m_rootCenter = worldCenter;
    m_rootScale = scale;
    m_rootSize = size;
    m_pivot = {0.5f, 0.5f};
}

}  // namespace engine
