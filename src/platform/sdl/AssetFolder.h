#pragma once

#include <filesystem>

namespace sdl {

// The folder holding the game's pictures and sounds: $SPEED_ASSETS when set
// to a folder; else "assets" beside the running program; else the folder
// the build generated them into. Empty (with a warning in the log) when
// none exists.
std::filesystem::path FindAssetFolder();

}  // namespace sdl
