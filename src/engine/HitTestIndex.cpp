/*
 * Finds what a press at a screen point reaches. TopmostAt scans a flat list of graphics and asks
 * the draw order which hit lies on top; HandlerAt climbs from there to a handler. The list holds
 * raw pointers, so a graphic must be removed before it is freed.
 */
#include "engine/HitTestIndex.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/DrawOrder.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/PointerHandler.h"

namespace engine {

void HitTestIndex::Add(Graphic& graphic) {
    m_graphics.push_back(&graphic);
}

void HitTestIndex::Remove(Graphic& graphic) {
    auto it = std::find(m_graphics.begin(), m_graphics.end(), &graphic);
    if (it == m_graphics.end()) return;
    *it = m_graphics.back();
    // The last entry has filled the gap; list order carries no meaning.
    m_graphics.pop_back();
}

namespace {

// The point must lie inside every masking ancestor; a mask on the object itself is not asked.
bool InsideMasks(const GameObject& object, Vector2 point) {
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (p->GetComponent<RectMask>() && !p->rect().WorldRect().Contains(point)) return false;
    return true;
}

}  // namespace

GameObject* HitTestIndex::TopmostAt(Vector2 point) const {
    GameObject* topmost = nullptr;
    for (Graphic* g : m_graphics) {
        if (!g->raycastTarget || !g->enabled) continue;
        GameObject& o = g->gameObject();
        if (&o == topmost || !o.activeInHierarchy() || o.IsDestroyed()) continue;
        if (!o.rect().WorldRect().Contains(point) || !m_order.IsDrawn(o) || !InsideMasks(o, point)) continue;
        if (!topmost || m_order.DrawnAfter(o, *topmost)) topmost = &o;
    }
    return topmost;
}

PointerHandler* HitTestIndex::HandlerAt(Vector2 point, GameObject** hitObject) const {
    GameObject* topmost = TopmostAt(point);
    if (!topmost) return nullptr;
    if (hitObject) *hitObject = topmost;
    // The nearest handler decides: if it refuses, no handler further up is tried, though hitObject
    // is already set.
    for (const GameObject* o = topmost; o; o = o->parent())
        if (auto* h = o->GetComponent<PointerHandler>()) return h->AcceptsPointer() ? h : nullptr;
    return nullptr;
}

}  // namespace engine
