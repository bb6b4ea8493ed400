/*
 * Two flags follow one press from pointer-down to release or disable, and together they decide
 * whether the release raises onDrop.
 */
#include "engine/PressButton.h"

namespace engine {

void PressButton::OnPointerDown(Vector2 point) {
    Button::OnPointerDown(point);
    m_bDragged = false;
    m_bClickedOnPress = interactable;
    if (interactable) onClick.Invoke();
}

void PressButton::OnPointerUp(Vector2 point) {
    Button::OnPointerUp(point);
    const bool drop = m_bDragged && !m_bClickedOnPress;
    // Cleared before onDrop runs, so its handlers find no press pending.
    m_bDragged = false;
    m_bClickedOnPress = false;
    if (drop) onDrop.Invoke(point);
}

void PressButton::OnDisable() {
    Button::OnDisable();
    m_bDragged = false;
    m_bClickedOnPress = false;
}

}  // namespace engine
