#include "platform/sdl/WindowStart.h"

#include <SDL.h>

#include <system_error>
#include <utility>

#include "platform/sdl/FontSubsetUnpacker.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextTextureCache.h"

namespace sdl {

WindowStart::WindowStart(const std::filesystem::path& assetFolder) {
    // SDL's hints have no lock: they are set here, before any other thread
    // starts an SDL subsystem (the sound output is asked for once the
    // window's renderer is made, which adds hints of its own).
    // Scaled pictures and text look smoother with linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A software renderer draws into the window's own pixels, not through a
    // texture; renderers of the graphics hardware do not read this.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL grabs the pointer at every button press by default, a request it
    // waits on the display server's answer for, in the frame. The display's
    // own grab at a press already sends the pointer's moves and its release
    // to the window until the last button is up.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // The video system's own start does not fail on it: SdlWindow::Open
    // reports a display that cannot be used.
    m_events = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    // The subsets' threads are started here, the thread that finds the
    // faces through fontconfig next.
    const std::filesystem::path subsets = SdlRenderer::FontSubsetFolder(assetFolder);
    std::unique_ptr<FontSubsetUnpacker> unpacker =
        subsets.empty() ? nullptr : std::make_unique<FontSubsetUnpacker>(subsets);
    try {
        m_text = std::async(std::launch::async, [assetFolder, unpacker = std::move(unpacker)]() mutable {
            return SdlRenderer::MakeTextCacheUnpacking(assetFolder, std::move(unpacker));
        });
    } catch (const std::system_error&) {
        // No thread to spare: the renderer makes it.
    }
}

WindowStart::~WindowStart() {
    if (m_text.valid()) m_text.wait();
    if (m_events) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

std::unique_ptr<TextTextureCache> WindowStart::TakeTextCache() {
    return m_text.valid() ? m_text.get() : nullptr;
}

}  // namespace sdl
