#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

class DrawOrder;
class GameObject;
class Graphic;
class PointerHandler;

// The graphics that can catch a press, kept up to date as behaviours are
// registered and destroyed, so a press looks only at them and never walks the
// scene tree. Of the raycast targets under a point, the one drawn last wins.
class HitTestIndex {
public:
    explicit HitTestIndex(const DrawOrder& order) : m_order(order) {}

    void Add(Graphic& graphic);
    void Remove(Graphic& graphic);

    // The topmost drawn raycast target under a screen point, or null.
    GameObject* TopmostAt(Vector2 point) const;
    // The pointer handler a press at this point reaches: the nearest handler
    // at or above the topmost target (null if none, or if it refuses).
    PointerHandler* HandlerAt(Vector2 point, GameObject** hitObject = nullptr) const;

private:
    const DrawOrder& m_order;
    std::vector<Graphic*> m_graphics;
};

}  // namespace engine
