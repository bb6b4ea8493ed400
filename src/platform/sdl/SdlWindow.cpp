#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"

namespace sdl {

namespace {

constexpr int kIconSize = 64;

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("no display can be used (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Without a display SDL falls back to drawing nowhere; a game nobody can
    // see is an error unless that was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && *asked)) {
        if (error)
            *error = "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is usable)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        if (error) *error = std::string("the window cannot be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // A window smaller than this cannot show a card's rank.
    SDL_SetWindowMinimumSize(window, 180, 320);
    std::unique_ptr<SdlWindow> result(new SdlWindow(window));
    if (!options.iconPicture.empty()) result->SetIcon(options.iconPicture);
    return result;
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(m_window);
    // The video system stays up until the process ends: shutting it down
    // unloads the window system's libraries, which keep caches of their own,
    // and a later window in the same process would load them again.
}

std::uint32_t SdlWindow::id() const {
    return SDL_GetWindowID(m_window);
}

void SdlWindow::GetSize(int& width, int& height) const {
    SDL_GetWindowSize(m_window, &width, &height);
}

void SdlWindow::ToggleFullscreen() {
    Uint32 flag = fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(m_window, flag) != 0)
        engine::Log::Warning(std::string("Full screen cannot be switched: ") + SDL_GetError());
}

bool SdlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

float SdlWindow::dpi() const {
    int display = SDL_GetWindowDisplayIndex(m_window);
    float ddpi = 0.0f;
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0.0f;
    return ddpi;
}

// The card picture, scaled to fit a square with its proportions kept.
void SdlWindow::SetIcon(const std::filesystem::path& picture) {
    SDL_Surface* card = IMG_Load(picture.string().c_str());
    if (!card) {
        engine::Log::Warning("Window icon: " + picture.string() + " cannot be read (" + IMG_GetError() + ")");
        return;
    }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* source = SDL_ConvertSurfaceFormat(card, SDL_PIXELFORMAT_RGBA32, 0);
    if (icon && source) {
        SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        double scale =
            std::min(static_cast<double>(kIconSize) / source->w, static_cast<double>(kIconSize) / source->h);
        SDL_Rect target;
        target.w = static_cast<int>(source->w * scale);
        target.h = static_cast<int>(source->h * scale);
        target.x = (kIconSize - target.w) / 2;
        target.y = (kIconSize - target.h) / 2;
        SDL_SoftStretchLinear(source, nullptr, icon, &target);
        SDL_SetWindowIcon(m_window, icon);
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(icon);
    SDL_FreeSurface(card);
}

}  // namespace sdl
