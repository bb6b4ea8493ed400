#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/PictureFile.h"

namespace sdl {

namespace {

constexpr int kIconSize = 64;

std::vector<DisplayArea> UsableDisplays() {
    std::vector<DisplayArea> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string* error) {
    // The program may start the video system in a VideoStartEnvironment.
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
    const std::vector<DisplayArea> displays = UsableDisplays();
    WindowState place;
    place.width = options.width;
    place.height = options.height;
    bool placed = false;
    if (!displays.empty()) {
        place = options.saved ? FitSavedWindow(*options.saved, displays, kTitleBarReserve)
                              : DefaultWindow(displays.front(), kTitleBarReserve);
        placed = true;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.fullscreen || (options.saved && options.saved->fullscreen))
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), placed ? place.x : SDL_WINDOWPOS_CENTERED,
                         placed ? place.y : SDL_WINDOWPOS_CENTERED, place.width, place.height, flags);
    if (!window) {
        if (error) *error = std::string("the window cannot be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // A window smaller than this cannot show a card's rank.
    SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
    std::unique_ptr<SdlWindow> result(new SdlWindow(window));
    result->m_windowed = place;
    result->m_windowed.fullscreen = false;
    if (!(flags & SDL_WINDOW_FULLSCREEN_DESKTOP)) result->RememberWindowed();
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

void SdlWindow::RememberWindowed() {
    SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
    SDL_GetWindowSize(m_window, &m_windowed.width, &m_windowed.height);
}

WindowState SdlWindow::State() const {
    WindowState state = m_windowed;
    const bool full = fullscreen();
    if (!full) {
        SDL_GetWindowPosition(m_window, &state.x, &state.y);
        SDL_GetWindowSize(m_window, &state.width, &state.height);
    }
    state.fullscreen = full;
    return state;
}

void SdlWindow::ToggleFullscreen() {
    if (!fullscreen()) RememberWindowed();
    Uint32 flag = fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(m_window, flag) != 0) {
        engine::Log::Warning(std::string("Full screen cannot be switched: ") + SDL_GetError());
        return;
    }
    if (flag) return;
    // Back in the window's own place and size. A window manager restores them
    // too; without one nothing does, and SDL would go on taking the screen's
    // size for the window's, so that the frames were drawn for a screen the
    // window shows only a corner of.
    SDL_SetWindowSize(m_window, m_windowed.width, m_windowed.height);
    SDL_SetWindowPosition(m_window, m_windowed.x, m_windowed.y);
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
    std::string error;
    SDL_Surface* card = DecodePicture(picture, error);
    if (!card) {
        engine::Log::Warning("Window icon: " + picture.string() + " cannot be read (" + error + ")");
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
