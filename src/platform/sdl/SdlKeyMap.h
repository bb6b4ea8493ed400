#pragma once

#include <optional>

#include "engine/KeyInput.h"

namespace sdl {

// The engine key at a physical key position (an SDL scancode), if the game
// has one there.
std::optional<engine::Key> KeyOfScancode(int scancode);

}  // namespace sdl
