#pragma once

#include <thread>

struct SDL_Surface;

namespace sdl {

// Has the system give a surface's pixel memory all its pages, on a thread of
// its own. A window's surface is new memory (shared with the display server
// where it can be): the first frame drawn into it would otherwise stop at
// every page the first time it writes there, milliseconds for a whole
// window. Only the memory's mapping is touched, never the pixels, so the
// frame may draw meanwhile; where the system cannot do it (before Linux
// 5.14, or without a thread to spare) the frame takes the pages as before.
class SurfacePrefault {
public:
    explicit SurfacePrefault(const SDL_Surface* surface);
    // Waits for the thread.
    ~SurfacePrefault();
    SurfacePrefault(const SurfacePrefault&) = delete;
    SurfacePrefault& operator=(const SurfacePrefault&) = delete;

private:
    std::thread m_thread;
};

}  // namespace sdl
