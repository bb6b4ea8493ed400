/*
 * Replays the queued pointer events and scrolls against the hit-test index, once per Deliver call.
 * A press looks up the handler under the pointer and stores it with its object in that pointer's
 * state. Later moves and the release go to that stored handler, wherever the pointer has
 * travelled, as long as TargetsAlive holds. The stored pointers are raw and owned elsewhere, so
 * ForgetObject has to clear them before an object's memory goes.
 */
#include "engine/InputDispatcher.h"

#include "engine/GameObject.h"
#include "engine/HitTestIndex.h"
#include "engine/PointerHandler.h"

namespace engine {

namespace {
constexpr float kDragThreshold = 12.0f;  // pixels of travel before a press becomes a drag
}  // namespace

bool InputDispatcher::IsPointerDown(int id) const {
    auto it = m_pointers.find(id);
    return it != m_pointers.end() && it->second.down;
}

// An id that has had no event yet answers (0, 0); after a release the last position stays
// readable.
Vector2 InputDispatcher::PointerPosition(int id) const {
    auto it = m_pointers.find(id);
    return it != m_pointers.end() ? it->second.position : Vector2{};
}

// Checked before each move or release is passed on, because the object may have been destroyed or
// deactivated since the press.
bool InputDispatcher::TargetsAlive(const PointerState& p) {
    return p.pressed && p.pressedObject && !p.pressedObject->IsDestroyed() &&
           p.pressedObject->activeInHierarchy();
}

// Meant to run once per frame: the flags and the scroll sum are reset first, so they describe only
// this batch. Pointer events go before scrolls, whatever order the two kinds were queued in.
void InputDispatcher::Deliver() {
    m_primaryReleased = false;
    m_primaryPressed = false;
    m_scrollDelta = 0.0f;
    // A handler may queue more events; they wait for the next frame.
    m_delivering.swap(m_pending);
    for (const PointerEvent& e : m_delivering)
        Deliver(e);
    m_delivering.clear();
    m_deliveringScrolls.swap(m_pendingScrolls);
    for (auto& [point, delta] : m_deliveringScrolls)
        DeliverScroll(point, delta);
    m_deliveringScrolls.clear();
}

void InputDispatcher::Press(PointerState& p, const PointerEvent& e) {
    p.down = true;
    p.pressPosition = e.position;
    p.dragging = false;
    GameObject* hit = nullptr;
    p.pressed = m_hits.HandlerAt(e.position, &hit);
    p.pressedObject = nullptr;
    if (p.pressed) {
        // The handler is the first of its object's (HandlerAt's answer).
        for (GameObject* o = hit; o; o = o->parent())
            if (o->GetComponent<PointerHandler>() == p.pressed) p.pressedObject = o;
        p.pressed->OnPointerDown(e.position);
    }
    // Set even when the press hit no handler, so the game sees presses on empty screen too.
    if (e.pointerId == 0) m_primaryPressed = true;
}

void InputDispatcher::Deliver(const PointerEvent& e) {
    auto& p = m_pointers[e.pointerId];
    // Taken before the position is overwritten, since OnDrag receives the step from the last
    // event, not the distance from the press.
    Vector2 previous = p.position;
    p.position = e.position;
    switch (e.phase) {
        case PointerPhase::Down:
            Press(p, e);
            break;
        case PointerPhase::Move:
            if (p.down && TargetsAlive(p)) {
                // Travel must exceed the threshold. Pressed at (100, 100), a move to (108, 100) is
                // 8 pixels and delivers nothing; the next to (115, 100) is 15, starts the drag and
                // delivers (7, 0).
                if (!p.dragging && p.pressed->WantsDrag() &&
                    (e.position - p.pressPosition).Magnitude() > kDragThreshold)
                    p.dragging = true;
                if (p.dragging) p.pressed->OnDrag(e.position - previous);
            }
            break;
        case PointerPhase::Up: {
            if (p.down && TargetsAlive(p)) {
                PointerHandler* h = p.pressed;
                h->OnPointerUp(e.position);
                // A click needs a release over the pressed handler with no drag in between.
                if (!p.dragging && h->WantsClick() && m_hits.HandlerAt(e.position) == h)
                    h->OnPointerClick(e.position);
            }
            // Reset even when the target is gone, so the next press starts from a clean state.
            p.down = false;
            p.pressed = nullptr;
            p.pressedObject = nullptr;
            p.dragging = false;
            if (e.pointerId == 0) m_primaryReleased = true;
            break;
        }
    }
}

void InputDispatcher::DeliverScroll(Vector2 point, float delta) {
    m_scrollDelta += delta;
    GameObject* hit = nullptr;
    // Only the object hit matters here; the climb below looks for its own handler, and a null hit
    // skips it. The delta was already counted, so the game reads it even if no handler takes it.
    m_hits.HandlerAt(point, &hit);
    // The nearest handler at or above the target that scrolls takes it.
    for (GameObject* o = hit; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->WantsDrag()) {
                h->OnScroll(delta);
                return;
            }
}

// Covers presses on the object itself and on its descendants. The pointer stays down for
// IsPointerDown; only its target is dropped.
void InputDispatcher::ForgetObject(const GameObject& object) {
    for (auto& [id, p] : m_pointers) {
        if (p.pressedObject && (p.pressedObject == &object || p.pressedObject->IsChildOf(object))) {
            p.pressed = nullptr;
            p.pressedObject = nullptr;
        }
    }
}

}  // namespace engine
