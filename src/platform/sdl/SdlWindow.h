#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/WindowGeometry.h"

struct SDL_Window;

namespace sdl {

// The game's desktop window: portrait, resizable, drawn at the display's full
// pixel density, titled with the product name and showing a card as its icon.
// A new window is the largest 9:16 that fits the display's usable area below
// its title bar; a saved one comes back where the user left it.
class SdlWindow {
public:
    struct Options {
        std::string title = "Speed";
        int width = 540;  // window units, where the display's size is unknown
        int height = 960;
        bool fullscreen = false;
        // Where the window was when the game last closed.
        std::optional<WindowState> saved;
        // A card picture for the icon; the window has none when it is missing.
        // Open leaves it to the caller (SetIcon), which the window loop does
        // once the first frame is on screen.
        std::filesystem::path iconPicture;
    };

    // Null, with the reason in `error`, when no window can be opened (no
    // display).
    static std::unique_ptr<SdlWindow> Open(const Options& options, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return m_window; }
    std::uint32_t id() const;

    // Window size in window units (what mouse positions are given in).
    void GetSize(int& width, int& height) const;
    // Switches between the window and the desktop's full screen.
    void ToggleFullscreen();
    bool fullscreen() const;
    // Dots per inch of the display the window is on; 0 when unknown.
    float dpi() const;
    // Its place and size as a window (also while it fills the screen), and
    // whether it fills the screen: what the next run opens with.
    WindowState State() const;
    // The card picture, scaled to the icon's size; a warning when it cannot be read.
    void SetIcon(const std::filesystem::path& picture);

private:
    explicit SdlWindow(SDL_Window* window) : m_window(window) {}
    void RememberWindowed();

    SDL_Window* m_window;
    WindowState m_windowed;  // the last place and size as a window
};

}  // namespace sdl
