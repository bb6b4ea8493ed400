#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/CanvasPlacement.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace engine {

class Canvas;
class GameObject;

// The order in which the scene is drawn: the canvas roots by ascending
// sortingOrder (ties in root order), each tree depth first, parents before
// their children. The canvas roots are remembered and looked for again only
// after the roots or their components changed.
class DrawOrder {
public:
    explicit DrawOrder(const std::vector<std::unique_ptr<GameObject>>& roots) : m_roots(roots) {}

    void RootsChanged() {
        m_dirty = true;
        m_placed = false;
    }

    // Fits every canvas root's reference box to the screen.
    void PlaceCanvases(const CanvasPlacement& canvas) {
        if (m_placed && m_placedRootEdits == RectTransform::rootEdits() &&
            SameBits(canvas.scale, m_placement.scale) && SameBits(canvas.rect.x, m_placement.rect.x) &&
            SameBits(canvas.rect.y, m_placement.rect.y) &&
            SameBits(canvas.rect.width, m_placement.rect.width) &&
            SameBits(canvas.rect.height, m_placement.rect.height) && SameBits(canvas.size, m_placement.size))
            return;
        Place(canvas);
    }

    // The active canvas roots in draw order. The list is rebuilt by the next call.
    const std::vector<GameObject*>& SortedCanvases() const;
    // Every live, active object in draw order.
    void ForEachDrawn(const std::function<void(const GameObject&)>& visit) const;

    // Whether the object is drawn at all: under an active canvas root, with
    // itself and every ancestor active and alive.
    bool IsDrawn(const GameObject& object) const;
    // Whether `a` is drawn after (in front of) `b`; both must be drawn.
    bool DrawnAfter(const GameObject& a, const GameObject& b) const;

private:
    struct CanvasRoot {
        GameObject* root;
        Canvas* canvas;
    };
    void Place(const CanvasPlacement& canvas);
    void Refresh() const;
    int CanvasRank(const GameObject& root) const;
    static void Walk(const GameObject& object, const std::function<void(const GameObject&)>& visit);

    const std::vector<std::unique_ptr<GameObject>>& m_roots;
    mutable std::vector<CanvasRoot> m_canvasRoots;
    mutable std::vector<GameObject*> m_sorted;
    mutable bool m_dirty = true;
    // The placement last given to every canvas root; it holds while no root
    // came or went and no root box was placed or pivoted otherwise.
    CanvasPlacement m_placement;
    std::uint64_t m_placedRootEdits = 0;
    bool m_placed = false;
};

}  // namespace engine
