#pragma once

#include <vector>

namespace sdl {

// Where the desktop window stands and how large it is, in window units; the
// position is that of its inside (the title bar lies above it).
struct WindowState {
    int x = 0;
    int y = 0;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool operator==(const WindowState&) const = default;
};

// The part of a display that windows may use (without the desktop's panels).
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Room kept above a window's inside for its title bar when the window system
// does not say how tall that is.
inline constexpr int kTitleBarReserve = 40;
inline constexpr int kMinWindowWidth = 180;
inline constexpr int kMinWindowHeight = 320;

// A new window: portrait 9:16, as large as fits the usable area below its
// title bar with a small margin, centred there.
WindowState DefaultWindow(const DisplayArea& usable, int titleBar);

// A window put back where the user left it: its size no larger than the
// display it is on (kept 9:16-free, as the user sized it), and moved back
// onto a display when its title bar would be out of reach.
WindowState FitSavedWindow(const WindowState& saved, const std::vector<DisplayArea>& displays, int titleBar);

}  // namespace sdl
