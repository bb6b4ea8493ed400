/*
 * Sets the clipboard by two routes: first the inherited one, if a clipboard program is found, then
 * SDL's own, which needs its video subsystem running. A failure of the first falls through to the
 * second.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace sdl {

SdlPlatform::SdlPlatform(std::filesystem::path dataFolder, Spawner spawner)
    : DesktopPlatform(std::move(dataFolder), std::move(spawner)) {}

bool SdlPlatform::HasClipboardProgram() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    // An empty variable counts as unset. Without wl-copy, a Wayland desktop that also sets DISPLAY
    // can still use the X11 programs.
    if (wayland && *wayland && FindInPath("wl-copy")) return true;
    return x11 && *x11 && (FindInPath("xclip") || FindInPath("xsel"));
}

bool SdlPlatform::SetClipboardText(std::string_view text) {
    if (HasClipboardProgram() && DesktopPlatform::SetClipboardText(text)) return true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        engine::Log::Warning("Clipboard unavailable: no window system");
        return false;
    }
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        engine::Log::Warning(std::string("Clipboard: the window system did not take the text (") +
                             SDL_GetError() + ")");
        return false;
    }
    return true;
}

}  // namespace sdl
