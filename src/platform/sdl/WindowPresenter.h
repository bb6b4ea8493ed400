#pragma once

#include <memory>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Window;

namespace sdl {

// Puts the frames a window's renderer draws on screen.
class WindowPresenter {
public:
    virtual ~WindowPresenter() = default;

    // Shows the frame just drawn: where the renderer draws into the window's
    // own surface (which keeps what was not drawn again), only `parts` of it
    // when `count` > 0 (window pixels, top-left origin); the whole frame
    // otherwise.
    virtual void Present(const SDL_Rect* parts, int count) = 0;
    // Returns once everything presented so far is on the display (for
    // reading the display back).
    virtual void Finish() {}
    // How frames reach the screen, for the log.
    virtual const char* how() const = 0;
    // Presents that waited for the display to take an earlier frame.
    virtual int waits() const { return 0; }

    // The presenter of `window`, drawn by `renderer`. SDL's software
    // renderer on a local X11 display with shared memory gets one that sends
    // a frame without waiting for the display server to have shown it, and
    // that turns to SDL's own present if its connection fails; every other
    // window (another video driver, a remote display, the graphics hardware)
    // is presented by SDL.
    static std::unique_ptr<WindowPresenter> ForWindow(SDL_Window* window, SDL_Renderer* renderer,
                                                      bool software, bool verbose);
};

}  // namespace sdl
