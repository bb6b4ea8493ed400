#pragma once

#include <filesystem>
#include <future>
#include <memory>

namespace sdl {

class TextTextureCache;

// What opening the window begins with, made before any other thread loads
// a library: SDL's hints, SDL's event system, and the fonts, found and
// unpacked on threads of their own while the video system starts. Loading a
// library holds the process's loader lock, which starting a thread and
// loading another library wait for: the sound libraries take milliseconds
// to load, and SDL's event system loads the D-Bus library, the fonts start
// threads. Made first, neither waits for them. SdlWindowLoop::Open takes
// it, or makes one itself.
class WindowStart {
public:
    explicit WindowStart(const std::filesystem::path& assetFolder);
    // Waits for the font thread when its cache was not taken.
    ~WindowStart();
    WindowStart(const WindowStart&) = delete;
    WindowStart& operator=(const WindowStart&) = delete;

    // The fonts' text cache, waited for; null when no thread could make it
    // (the renderer then makes it) or when it was taken already.
    std::unique_ptr<TextTextureCache> TakeTextCache();

private:
    std::future<std::unique_ptr<TextTextureCache>> m_text;
    bool m_events = false;
};

}  // namespace sdl
