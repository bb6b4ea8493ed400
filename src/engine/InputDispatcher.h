#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class HitTestIndex;
class PointerHandler;

// The pointers of a world: events queued by the platform between frames,
// delivered at the start of the next frame to the handlers under them
// (press, drag, release, click, scroll), and the state the game reads
// through engine::Input.
class InputDispatcher {
public:
    explicit InputDispatcher(const HitTestIndex& hits) : m_hits(hits) {}

    void PushPointer(PointerEvent event) { m_pending.push_back(event); }
    void PushScroll(Vector2 screenPoint, float delta) { m_pendingScrolls.emplace_back(screenPoint, delta); }

    // Delivers what was queued since the last frame.
    void Deliver();
    // A destroyed object's handlers receive nothing more.
    void ForgetObject(const GameObject& object);

    bool primaryReleased() const { return m_primaryReleased; }
    bool primaryPressed() const { return m_primaryPressed; }
    bool IsPointerDown(int id) const;
    Vector2 PointerPosition(int id) const;
    float scrollDelta() const { return m_scrollDelta; }

private:
    struct PointerState {
        bool down = false;
        Vector2 position;
        Vector2 pressPosition;
        PointerHandler* pressed = nullptr;
        GameObject* pressedObject = nullptr;
        bool dragging = false;
    };

    void Deliver(const PointerEvent& event);
    void Press(PointerState& p, const PointerEvent& event);
    void DeliverScroll(Vector2 point, float delta);
    static bool TargetsAlive(const PointerState& p);

    const HitTestIndex& m_hits;
    // Swapped with each other at delivery so that neither allocates again.
    std::vector<PointerEvent> m_pending;
    std::vector<PointerEvent> m_delivering;
    std::vector<std::pair<Vector2, float>> m_pendingScrolls;
    std::vector<std::pair<Vector2, float>> m_deliveringScrolls;
    std::map<int, PointerState> m_pointers;
    bool m_primaryReleased = false;
    bool m_primaryPressed = false;
    float m_scrollDelta = 0.0f;
};

}  // namespace engine
