#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

// One pointer event, in screen pixels with the origin at the bottom left.
// Pointer 0 is the primary pointer (the mouse, or the first finger).
struct PointerEvent {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;
};

class Input {
public:
    // True in the frame in which the primary pointer was released.
    static bool primaryPointerReleased();
    static bool primaryPointerPressed();
    static bool IsPointerDown(int pointerId);
    static Vector2 PointerPosition(int pointerId);
    static float scrollDelta();
};

}  // namespace engine
