#pragma once

#include "platform/sdl/WindowPresenter.h"

namespace sdl {

// SDL's own present. For a software-drawn window on X11, SDL puts the image
// and then waits for the display server to have processed it, on every
// present.
class SdlWindowPresenter : public WindowPresenter {
public:
    SdlWindowPresenter(SDL_Window* window, SDL_Renderer* renderer) : m_window(window), m_renderer(renderer) {}

    void Present(const SDL_Rect* parts, int count) override;
    const char* how() const override { return "presented by SDL"; }

private:
    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
};

}  // namespace sdl
