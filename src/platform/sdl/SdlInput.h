#pragma once

#include <cstdint>
#include <map>

#include "engine/Math.h"

union SDL_Event;

namespace engine {
class World;
}

namespace sdl {

// Turns the window's mouse, wheel and touch events into engine pointers.
// The mouse is pointer 0. A finger that touches while no other finger and no
// mouse button is down is pointer 0 as well (the primary pointer, whose
// release skips animations); fingers that join it get 1, 2, ... so that two
// players tapping at the same moment each get their own press and release.
// The mouse events SDL makes up from touches are ignored.
class SdlInput {
public:
    // Window size in window units and the drawable size in pixels; they
    // differ on high-density displays.
    void SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    // Pushes the pointer or scroll event to the world; false for events that
    // are not pointer input.
    bool Handle(const SDL_Event& event, engine::World& world);
    // Lets go of every pressed pointer without a click (the window lost the
    // input).
    void ReleaseAll(engine::World& world);

    // Window units (origin top left) → screen pixels (origin bottom left).
    engine::Vector2 ToScreen(float windowX, float windowY) const;
    // Screen pixels → window units; the inverse of ToScreen.
    engine::Vector2 ToWindow(engine::Vector2 screen) const;

    int activeFingers() const { return static_cast<int>(m_fingers.size()); }

private:
    struct Finger {
        int pointer;
        engine::Vector2 position;
    };
    int FreePointer() const;

    int m_windowWidth = 1;
    int m_windowHeight = 1;
    int m_pixelWidth = 1;
    int m_pixelHeight = 1;
    bool m_mouseDown = false;
    engine::Vector2 m_mousePosition;
    std::map<std::int64_t, Finger> m_fingers;
};

}  // namespace sdl
