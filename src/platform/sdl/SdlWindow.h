#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;

namespace sdl {

// The game's desktop window: portrait, resizable, drawn at the display's full
// pixel density, titled with the product name and showing a card as its icon.
class SdlWindow {
public:
    struct Options {
        std::string title = "Speed";
        int width = 540;  // window units
        int height = 960;
        bool fullscreen = false;
        // A card picture for the icon; the window has none when it is missing.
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

private:
    explicit SdlWindow(SDL_Window* window) : m_window(window) {}
    void SetIcon(const std::filesystem::path& picture);

    SDL_Window* m_window;
};

}  // namespace sdl
