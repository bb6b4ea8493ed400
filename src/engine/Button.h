#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/PointerHandler.h"

namespace engine {

// Raises onClick when pressed and released over its object while
// interactable. Its object needs a raycast target (an image) to be hit.
class Button : public Behaviour, public PointerHandler {
public:
    ENGINE_CLONEABLE(Button)

    Event<> onClick;
    bool interactable = true;
    // Drawn dimmed while not interactable (menu buttons); cards keep their look.
    bool dimWhenDisabled = false;
    // Drawn slightly darker while held.
    bool pressed = false;

    bool AcceptsPointer() const override { return interactable && isActiveAndEnabled(); }
    void OnPointerDown(Vector2) override { pressed = true; }
    void OnPointerUp(Vector2) override { pressed = false; }
    void OnPointerClick(Vector2) override {
        if (interactable) onClick.Invoke();
    }
    void OnDisable() override { pressed = false; }

    // What every backend multiplies its object's pictures and text by.
    Color DrawTint() const {
        if (dimWhenDisabled && !interactable) return {0.6f, 0.6f, 0.6f, 0.7f};
        if (pressed) return {0.85f, 0.85f, 0.85f, 1.0f};
        return Color::White();
    }
};

}  // namespace engine
