/*
 * Resolves each box against its parent on demand and keeps the result until a change marks it
 * stale. Setters mark a whole subtree; a later getter resolves the box, and first any stale
 * ancestor. World conversions then walk the kept parent pointers, outwards to reach screen pixels
 * and inwards to come back. World position and world rectangle are kept separately and computed
 * only when asked for. Code that reads m_resolved directly relies on Resolve having run on that
 * box or one below it.
 */
#include "engine/RectTransform.h"

#include <numbers>

#include "engine/GameObject.h"

namespace engine {

RectTransform* RectTransform::parent() const {
    GameObject* p = m_owner->parent();
    return p ? &p->rect() : nullptr;
}

void RectTransform::MarkStale() {
    if (m_stale) return;
    m_stale = true;
    for (auto& child : m_owner->children())
        child->rect().MarkStale();
}

void RectTransform::ResolveNow() const {
    // The parent first: a box is never kept while its parent is stale.
    const RectTransform* p = parent();
    if (p) p->Resolve();
    m_resolved.parent = p;
    // Without a parent the size counts as zero, so a box that is not a root is just its size
    // delta.
    m_resolved.rect = RectIn(p ? p->m_resolved.rect.size() : Vector2{});
    m_resolved.localPosition = LocalPositionIn(p ? p->m_resolved.rect : Rect{});
    m_resolved.scaleX = m_isRoot ? m_rootScale : LocalScaleXWithTurn();
    m_resolved.scaleY = m_isRoot ? m_rootScale : m_localScale.y;
    // These two depend on the whole chain, so a fresh resolve drops them and the getters compute
    // them again.
    m_resolved.positionKept = false;
    m_resolved.worldRectKept = false;
    // The counter is shared by all boxes and the parent was resolved above, so a box's number is
    // higher than its parent's.
    m_resolvedAt = ++s_resolutions;
    m_stale = false;
}

// Anchors give a share of the parent and the size delta adds to it. With anchors 0 to 1, a parent
// 800 wide and a delta of -20, the width is 780; pivot 0.5 puts the left edge at -390.
Rect RectTransform::RectIn(Vector2 parentSize) const {
    Vector2 size =
        m_isRoot ? m_rootSize : Vector2::Scale(m_anchorMax - m_anchorMin, parentSize) + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::LocalPositionIn(const Rect& parentRect) const {
    if (m_isRoot) return {m_rootCenter.x, m_rootCenter.y, m_localPositionZ};
    // The reference point lies between the anchors in proportion to the pivot. Anchors 0.25 and
    // 0.75 with pivot 0.5 give 0.5; in a parent from -400 to 400 that is 0, and the anchored
    // position is added to it.
    Vector2 anchorRef{m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x,
                      m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y};
    Vector2 p = parentRect.min() + Vector2::Scale(anchorRef, parentRect.size()) + m_anchoredPosition;
    return {p.x, p.y, m_localPositionZ};
}

Rect RectTransform::rect() const {
    Resolve();
    return m_resolved.rect;
}

Vector3 RectTransform::localPosition() const {
    Resolve();
    return m_resolved.localPosition;
}

void RectTransform::SetLocalPosition(Vector3 position) {
    Vector3 current = localPosition();
    // Only the difference is applied, which leaves the anchors' share alone: going from local x 30
    // to 50 turns an anchored x of 10 into 30.
    SetAnchoredPosition(m_anchoredPosition + Vector2{position.x - current.x, position.y - current.y});
    SetLocalPositionZ(position.z);
}

float RectTransform::LocalScaleXWithTurn() const {
    if (m_localRotationY == 0.0f) return m_localScale.x;
    // A turn of 60 degrees halves the width; past 90 the scale is negative and the box is
    // mirrored.
    return m_localScale.x * static_cast<float>(std::cos(m_localRotationY * std::numbers::pi / 180.0));
}

Vector2 RectTransform::lossyScale() const {
    Resolve();
    float sx = m_resolved.scaleX;
    float sy = m_resolved.scaleY;
    for (const RectTransform* p = m_resolved.parent; p; p = p->m_resolved.parent) {
        sx *= p->m_resolved.scaleX;
        sy *= p->m_resolved.scaleY;
    }
    return {sx, sy};
}

Vector2 RectTransform::LocalToWorld(Vector2 local) const {
    // From the box outwards, each step in its parent's space; the ancestors
    // are resolved once this box is.
    Resolve();
    Vector2 p = local;
    for (const RectTransform* t = this; t; t = t->m_resolved.parent) {
        const Resolved& r = t->m_resolved;
        p = {r.localPosition.x + p.x * r.scaleX, r.localPosition.y + p.y * r.scaleY};
    }
    return p;
}

Vector2 RectTransform::WorldToLocal(Vector2 world) const {
    // From the root inwards, each step into a child's space.
    Resolve();
    // A fixed array holds the chain without allocating; a deeper chain takes the recursive path,
    // which gives the same result.
    constexpr int kChain = 32;
    const RectTransform* chain[kChain];
    int n = 0;
    for (const RectTransform* t = this; t; t = t->m_resolved.parent) {
        if (n == kChain) return WorldToLocalResolved(world);
        chain[n++] = t;
    }
    Vector2 p = world;
    while (n > 0)
        p = chain[--n]->ToLocal(p);
    return p;
}

// Recurses to the root first, then converts on the way back. It does not resolve anything itself,
// so the caller must have done so.
Vector2 RectTransform::WorldToLocalResolved(Vector2 world) const {
    const RectTransform* p = m_resolved.parent;
    return ToLocal(p ? p->WorldToLocalResolved(world) : world);
}

namespace {

// Most boxes have a scale of one, and a division by one changes nothing, not
// even a NaN: it is left out of the chain of dependent divisions.
float Unscale(float v, float scale) {
    if (scale == 1.0f) return v;
    // A box scaled to zero has no inverse; 0 is returned instead of an infinity or NaN.
    return scale != 0.0f ? v / scale : 0.0f;
}

}  // namespace

Vector2 RectTransform::ToLocal(Vector2 inParent) const {
    const Vector3 lp = m_resolved.localPosition;
    const float sx = m_resolved.scaleX;
    const float sy = m_resolved.scaleY;
    return {Unscale(inParent.x - lp.x, sx), Unscale(inParent.y - lp.y, sy)};
}

Vector3 RectTransform::position() const {
    Resolve();
    if (!m_resolved.positionKept) {
        m_resolved.position = LocalToWorld({0, 0});
        m_resolved.positionKept = true;
    }
    // The z is the box's own local value; ancestors do not add to it.
    return {m_resolved.position.x, m_resolved.position.y, m_localPositionZ};
}

void RectTransform::SetPosition(Vector3 world) {
    const RectTransform* p = parent();
    // The world point is taken into the parent's space, because that is where a local position is
    // measured.
    Vector2 local = p ? p->WorldToLocal(world.xy()) : world.xy();
    SetLocalPosition({local.x, local.y, world.z});
}

Rect RectTransform::WorldRect() const {
    Resolve();
    if (!m_resolved.worldRectKept) {
        // Both corners through the chain at once.
        Vector2 a = m_resolved.rect.min();
        Vector2 b = m_resolved.rect.max();
        for (const RectTransform* t = this; t; t = t->m_resolved.parent) {
            const Resolved& r = t->m_resolved;
            a = {r.localPosition.x + a.x * r.scaleX, r.localPosition.y + a.y * r.scaleY};
            b = {r.localPosition.x + b.x * r.scaleX, r.localPosition.y + b.y * r.scaleY};
        }
        // A negative scale swaps the corners, so they are put back in order: x values 120 and 80
        // give a left edge of 80 and a width of 40.
        m_resolved.worldRect = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                std::abs(b.y - a.y)};
        m_resolved.worldRectKept = true;
    }
    return m_resolved.worldRect;
}

void RectTransform::PlaceAsRoot(Vector2 worldCenter, float scale, Vector2 size) {
    // Compared before the fields are overwritten, or no change would ever be seen.
    const bool changed =
        !m_isRoot || !Same(m_rootCenter, worldCenter) || !Same(m_rootScale, scale) || !Same(m_rootSize, size);
    m_isRoot = true;
    m_rootCenter = worldCenter;
    m_rootScale = scale;
    m_rootSize = size;
    if (changed) {
        ++s_rootEdits;
        MarkStale();
    }
    // Comes after m_isRoot is set, so that a pivot change here is counted as a root edit too.
    SetPivot({0.5f, 0.5f});
}

}  // namespace engine
