/*
 * SDL mouse, wheel and touch events become pointer and scroll calls on the world, with positions
 * in drawable pixels counted from the bottom left. The geometry set beforehand drives every
 * conversion. The mouse button and the touching fingers are remembered between events, so that
 * moves and releases reach the pointer that went down, and ReleaseAll can end them all at once.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/World.h"

namespace sdl {

using engine::PointerPhase;
using engine::Vector2;

void SdlInput::SetGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // At least 1 each, since both conversions divide by these sizes.
    m_windowWidth = std::max(1, windowWidth);
    m_windowHeight = std::max(1, windowHeight);
    m_pixelWidth = std::max(1, pixelWidth);
    m_pixelHeight = std::max(1, pixelHeight);
}

Vector2 SdlInput::ToScreen(float windowX, float windowY) const {
    float sx = static_cast<float>(m_pixelWidth) / static_cast<float>(m_windowWidth);
    float sy = static_cast<float>(m_pixelHeight) / static_cast<float>(m_windowHeight);
    // Scales to pixels and flips y: with an 800x600 window on 1600x1200 pixels, (100, 50) becomes
    // (200, 1100). ToWindow undoes it.
    return {windowX * sx, static_cast<float>(m_pixelHeight) - windowY * sy};
}

Vector2 SdlInput::ToWindow(Vector2 screen) const {
    float sx = static_cast<float>(m_windowWidth) / static_cast<float>(m_pixelWidth);
    float sy = static_cast<float>(m_windowHeight) / static_cast<float>(m_pixelHeight);
    return {screen.x * sx, (static_cast<float>(m_pixelHeight) - screen.y) * sy};
}

int SdlInput::FreePointer() const {
    // Gives the lowest number no finger holds, leaving 0 to the mouse while its button is down:
    // with the button down and fingers on 1 and 3, the result is 2.
    for (int id = m_mouseDown ? 1 : 0;; ++id) {
        bool taken = std::any_of(m_fingers.begin(), m_fingers.end(),
                                 [id](const auto& f) { return f.second.pointer == id; });
        if (!taken) return id;
    }
}

bool SdlInput::Handle(const SDL_Event& e, engine::World& world) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events under this id; the finger cases below
            // handle them, so passing these on would count a touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            m_mousePosition = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == m_mouseDown) return true;  // a press or release we never saw the other half of
            m_mouseDown = down;
            world.PushPointer({0, down ? PointerPhase::Down : PointerPhase::Up, m_mousePosition});
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            // Remembered even with no button down, because a wheel event is pushed at this
            // position.
            m_mousePosition = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (m_mouseDown) world.PushPointer({0, PointerPhase::Move, m_mousePosition});
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float delta = e.wheel.preciseY;
            // Flipped scrolling arrives with its sign reversed; negating it gives one direction
            // for both settings.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
            if (delta != 0.0f) world.PushScroll(m_mousePosition, delta);
            return true;
        }
        case SDL_FINGERDOWN: {
            // Finger positions come as fractions of the window, so they are scaled to window units
            // first: 0.5 across an 800 wide window is 400.
            Vector2 p = ToScreen(e.tfinger.x * static_cast<float>(m_windowWidth),
                                 e.tfinger.y * static_cast<float>(m_windowHeight));
            auto it = m_fingers.find(e.tfinger.fingerId);
            if (it != m_fingers.end()) {
                // Down twice without an up in between: treat the first as ended.
                world.PushPointer({it->second.pointer, PointerPhase::Up, it->second.position});
                m_fingers.erase(it);
            }
            int pointer = FreePointer();
            m_fingers[e.tfinger.fingerId] = {pointer, p};
            world.PushPointer({pointer, PointerPhase::Down, p});
            return true;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = m_fingers.find(e.tfinger.fingerId);
            // A finger with no recorded press, such as one still touching after ReleaseAll, is
            // ignored until it goes down again.
            if (it == m_fingers.end()) return true;
            Vector2 p = ToScreen(e.tfinger.x * static_cast<float>(m_windowWidth),
                                 e.tfinger.y * static_cast<float>(m_windowHeight));
            it->second.position = p;
            bool up = e.type == SDL_FINGERUP;
            world.PushPointer({it->second.pointer, up ? PointerPhase::Up : PointerPhase::Move, p});
            if (up) m_fingers.erase(it);
            return true;
        }
        default:
            return false;
    }
}

void SdlInput::ReleaseAll(engine::World& world) {
    // Released far outside the window, so that nothing under the pointer
    // counts it as a click.
    const Vector2 away{-1.0e6f, -1.0e6f};
    if (m_mouseDown) world.PushPointer({0, PointerPhase::Up, away});
    // With the state cleared, the real button release that may follow matches it and is dropped,
    // so the world gets no second Up.
    m_mouseDown = false;
    for (const auto& [id, f] : m_fingers)
        world.PushPointer({f.pointer, PointerPhase::Up, away});
    m_fingers.clear();
}

}  // namespace sdl
