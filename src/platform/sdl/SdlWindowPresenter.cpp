/*
 * Presents whole frames through SDL_RenderPresent, and partial ones after flushing queued drawing
 * into the window surface.
 */
#include "platform/sdl/SdlWindowPresenter.h"

#include <SDL.h>

namespace sdl {

void SdlWindowPresenter::Present(const SDL_Rect* parts, int count) {
    if (parts && count > 0) {
        SDL_RenderFlush(m_renderer);
        SDL_UpdateWindowSurfaceRects(m_window, parts, count);
    } else {
        SDL_RenderPresent(m_renderer);
    }
}

}  // namespace sdl
