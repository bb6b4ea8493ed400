#pragma once

#include "engine/Math.h"

namespace engine {

// Receives the pointer presses that land on its object or on a descendant
// that is a raycast target. The topmost raycast target under a press decides;
// the nearest handler above it in the tree takes the press.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool AcceptsPointer() const { return true; }
    virtual bool WantsClick() const { return true; }
    virtual bool WantsDrag() const { return false; }
    virtual void OnPointerDown(Vector2) {}
    virtual void OnPointerUp(Vector2) {}
    // Released over the same handler it was pressed on, without a drag.
    virtual void OnPointerClick(Vector2) {}
    virtual void OnDrag(Vector2 /*delta*/) {}
    virtual void OnScroll(float /*delta*/) {}
};

}  // namespace engine
