/*
 * Keeps a list of the root objects that carry a Canvas and answers drawing-order questions from
 * it. The list is rebuilt on demand when the dirty flag is set, so the methods that read it call
 * Refresh() first, directly or through SortedCanvases(). Activity and sortingOrder are not cached
 * but read at each query.
 */
#include "engine/DrawOrder.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace engine {

void DrawOrder::Refresh() const {
    if (!m_dirty) return;
    m_canvasRoots.clear();
    for (auto& r : m_roots)
        if (auto* canvas = r->GetComponent<Canvas>()) m_canvasRoots.push_back({r.get(), canvas});
    m_dirty = false;
}

void DrawOrder::Place(const CanvasPlacement& canvas) {
    Refresh();
    // Inactive canvases are placed too, so one shown later already has its box.
    for (const CanvasRoot& c : m_canvasRoots)
        c.root->rect().SetRootPlacement(canvas.rect.center(), canvas.scale, canvas.size);
    m_placement = canvas;
    // Read after the loop, so that edits counted during it do not make the next PlaceCanvases()
    // place everything again.
    m_placedRootEdits = RectTransform::rootEdits();
    m_placed = true;
}

const std::vector<GameObject*>& DrawOrder::SortedCanvases() const {
    Refresh();
    m_sorted.clear();
    for (const CanvasRoot& c : m_canvasRoots)
        if (c.root->activeSelf() && !c.root->IsDestroyed()) m_sorted.push_back(c.root);
    // Canvas order may change at any time (a public field); the list is short.
    std::stable_sort(m_sorted.begin(), m_sorted.end(), [this](GameObject* a, GameObject* b) {
        // The sorted list holds only the roots, so each comparison looks up their canvases for the
        // current sortingOrder.
        int orderA = 0, orderB = 0;
        for (const CanvasRoot& c : m_canvasRoots) {
            if (c.root == a) orderA = c.canvas->sortingOrder;
            if (c.root == b) orderB = c.canvas->sortingOrder;
        }
        return orderA < orderB;
    });
    return m_sorted;
}

void DrawOrder::Walk(const GameObject& o, const std::function<void(const GameObject&)>& visit) {
    // Returning here skips the whole subtree: children of a hidden or destroyed object are not
    // visited, whatever their own state.
    if (!o.activeSelf() || o.IsDestroyed()) return;
    visit(o);
    for (auto& child : o.children())
        Walk(*child, visit);
}

void DrawOrder::ForEachDrawn(const std::function<void(const GameObject&)>& visit) const {
    // A visit may look at the canvas list again; walk a copy of the roots.
    const std::vector<GameObject*>& sorted = SortedCanvases();
    // Up to 16 canvases are copied to the stack, which spares a heap allocation; a longer list
    // goes into a vector below.
    GameObject* canvases[16];
    std::size_t n = std::min(sorted.size(), std::size(canvases));
    std::copy_n(sorted.begin(), n, canvases);
    if (sorted.size() > n) {
        std::vector<GameObject*> many = sorted;
        for (GameObject* canvas : many)
            Walk(*canvas, visit);
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        Walk(*canvases[i], visit);
}

int DrawOrder::CanvasRank(const GameObject& root) const {
    const std::vector<GameObject*>& sorted = SortedCanvases();
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] == &root) return static_cast<int>(i);
    // The root has no canvas, or is hidden or destroyed.
    return -1;
}

bool DrawOrder::IsDrawn(const GameObject& object) const {
    const GameObject* o = &object;
    // Climbs to the root and leaves `o` there for the canvas check below.
    for (;; o = o->parent()) {
        if (!o->activeSelf() || o->IsDestroyed()) return false;
        if (!o->parent()) break;
    }
    Refresh();
    for (const CanvasRoot& c : m_canvasRoots)
        if (c.root == o) return true;
    return false;
}

namespace {

int Depth(const GameObject& o) {
    int depth = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

}  // namespace

// Lifts the deeper object to the other's depth, then both together until they share a parent; the
// order of those two siblings decides. With `a` at depth 3 and `b` at depth 1, `a` climbs two
// steps, and if that lands on `b` it is a descendant and drawn later.
bool DrawOrder::DrawnAfter(const GameObject& a, const GameObject& b) const {
    if (&a == &b) return false;
    const GameObject* x = &a;
    const GameObject* y = &b;
    int dx = Depth(a);
    int dy = Depth(b);
    // A descendant is drawn after its ancestor.
    while (dx > dy) {
        x = x->parent();
        --dx;
        if (x == y) return true;
    }
    while (dy > dx) {
        y = y->parent();
        --dy;
        if (y == x) return false;
    }
    // Ends at the roots at the latest, where both parents are null.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    if (!x->parent()) return CanvasRank(*x) > CanvasRank(*y);
    return x->GetSiblingIndex() > y->GetSiblingIndex();
}

}  // namespace engine
