#pragma once

#include "engine/Button.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

// A button for reaction play: onClick is raised the moment the pointer goes
// down on it (while interactable), not when it is released. A press that
// turns into a drag and ends somewhere raises onDrop with the release point,
// unless that press already clicked: one press never acts twice. A press on
// a button that is not interactable clicks nothing but may still be dragged,
// so a card that was not ready when it was grabbed can be dropped where
// it should go.
class PressButton : public Button {
public:
    ENGINE_CLONEABLE(PressButton)

    Event<Vector2> onDrop;

    bool AcceptsPointer() const override { return isActiveAndEnabled(); }
    bool WantsDrag() const override { return true; }
    void OnPointerDown(Vector2 point) override;
    void OnDrag(Vector2) override { m_bDragged = true; }
    void OnPointerUp(Vector2 point) override;
    // The click was raised on the press.
    void OnPointerClick(Vector2) override {}
    void OnDisable() override;

private:
    bool m_bDragged = false;
    bool m_bClickedOnPress = false;
};

}  // namespace engine
