#pragma once

#include <optional>

#include "platform/sdl/WindowGeometry.h"
#include "platform/sdl/WindowStateFile.h"

namespace sdl {

// Keeps the window file up to date while the game runs: a new place or size
// is written once it has held for half a second (not on every frame of a
// drag), and whatever is left unwritten when the game closes.
class WindowStateKeeper {
public:
    static constexpr int kSettleFrames = 30;

    WindowStateKeeper(WindowStateFile file, std::optional<WindowState> saved)
        : m_file(std::move(file)), m_saved(saved) {}

    // Once a frame, with the window's state of that frame.
    void Frame(const WindowState& state);
    // At the end of the run.
    void Close(const WindowState& state);

    int writes() const { return m_writes; }

private:
    void Write(const WindowState& state);

    WindowStateFile m_file;
    std::optional<WindowState> m_saved;
    std::optional<WindowState> m_pending;
    int m_heldFrames = 0;
    int m_writes = 0;
};

}  // namespace sdl
