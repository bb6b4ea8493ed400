/*
 * Works out where a window goes: DefaultWindow centres a portrait one in a display's usable area,
 * and FitSavedWindow brings a remembered one back onto a present display. Positions are those of
 * the content, with the title bar above y, so heights and tops allow for it.
 */
#include "platform/sdl/WindowGeometry.h"

#include <algorithm>

namespace sdl {
namespace {

constexpr int kMargin = 16;

int Overlap(int a0, int a1, int b0, int b1) {
    return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

WindowState DefaultWindow(const DisplayArea& usable, int titleBar) {
    titleBar = std::max(0, titleBar);
    const int roomWidth = std::max(kMinWindowWidth, usable.width - 2 * kMargin);
    const int roomHeight = std::max(kMinWindowHeight, usable.height - titleBar - 2 * kMargin);
    // The largest 9:16 inside the room.
    int height = std::min(roomHeight, roomWidth * 16 / 9);
    // In a usable area of 1920 by 1080 with a title bar of 30, the room is 1888 by 1018, so the
    // height is 1018 and the width 572, if the minimums are smaller.
    int width = height * 9 / 16;
    width = std::max(width, kMinWindowWidth);
    height = std::max(height, kMinWindowHeight);
    WindowState state;
    state.width = width;
    state.height = height;
    state.x = usable.x + (usable.width - width) / 2;
    state.y = usable.y + titleBar + std::max(0, (usable.height - titleBar - height) / 2);
    return state;
}

WindowState FitSavedWindow(const WindowState& saved, const std::vector<DisplayArea>& displays, int titleBar) {
    if (displays.empty()) return saved;
    titleBar = std::max(0, titleBar);
    // The display the window overlaps most, else the first.
    const DisplayArea* home = &displays.front();
    int best = 0;
    for (const DisplayArea& d : displays) {
        const int area = Overlap(saved.x, saved.x + saved.width, d.x, d.x + d.width) *
                         Overlap(saved.y - titleBar, saved.y + saved.height, d.y, d.y + d.height);
        // Strictly greater, so the earlier display wins a tie, and best stays 0 when the window
        // touches none.
        if (area > best) {
            best = area;
            home = &d;
        }
    }
    WindowState state = saved;
    // std::clamp needs its upper bound to be no less than the lower; the max ensures this on a
    // display smaller than the minimum window.
    state.width = std::clamp(saved.width, kMinWindowWidth, std::max(kMinWindowWidth, home->width));
    state.height =
        std::clamp(saved.height, kMinWindowHeight, std::max(kMinWindowHeight, home->height - titleBar));
    // The title bar must be reachable: at least a grip of it on the display.
    const int grip = std::min(100, state.width);
    const bool reachable = best > 0 && saved.y - titleBar >= home->y &&
                           saved.y - titleBar < home->y + home->height - titleBar &&
                           Overlap(saved.x, saved.x + state.width, home->x, home->x + home->width) >= grip;
    if (!reachable) {
        const WindowState centred = DefaultWindow(*home, titleBar);
        state.x = home->x + (home->width - state.width) / 2;
        state.y = std::max(home->y + titleBar, centred.y + (centred.height - state.height) / 2);
    }
    // Kept inside the display where it fits.
    state.x = std::clamp(state.x, home->x, std::max(home->x, home->x + home->width - state.width));
    // A window too tall for the display is held at the top, which keeps its title bar in view.
    state.y = std::clamp(state.y, home->y + titleBar,
                         std::max(home->y + titleBar, home->y + home->height - state.height));
    return state;
}

}  // namespace sdl
