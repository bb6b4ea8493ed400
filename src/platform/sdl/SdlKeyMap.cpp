/*
 * Translates SDL scancodes into engine keys, letters by range and the others by a switch; other
 * positions give nullopt.
 */
#include "platform/sdl/SdlKeyMap.h"

#include <SDL.h>

namespace sdl {

std::optional<engine::Key> KeyOfScancode(int scancode) {
    // Letters map by offset, so engine::Key must keep its letters consecutive: SDL_SCANCODE_C is A
    // + 2.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (scancode - SDL_SCANCODE_A));
    switch (scancode) {
        case SDL_SCANCODE_SEMICOLON:
            return engine::Key::Semicolon;
        case SDL_SCANCODE_SPACE:
            return engine::Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return engine::Key::Escape;
        case SDL_SCANCODE_AC_BACK:
            return engine::Key::Back;
        default:
            return std::nullopt;
    }
}

}  // namespace sdl
