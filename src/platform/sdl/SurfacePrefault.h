#pragma once

#include <cstddef>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace sdl {

// Has the system give a surface's pixel memory all its pages, on a thread of
// its own. A window's surface is new memory (shared with the display server
// where it can be): the first frame drawn into it would otherwise stop at
// every page the first time it writes there, milliseconds for a whole
// window. Only the memory's mapping is touched, never the pixels, so the
// frame may draw meanwhile; where the system cannot do it (before Linux
// 5.14, or without a thread to spare) the frame takes the pages as before.
// A large surface is split among a few threads: each page is had on its own
// (allocated and cleared by the system), so parts go as fast side by side,
// and the first frame's first full-screen fill waits the less.
class SurfacePrefault {
public:
    // At most this many threads, each for at least kBytesPerThread.
    static constexpr std::size_t kMaxThreads = 4;
    static constexpr std::size_t kBytesPerThread = std::size_t{1} << 20;

    explicit SurfacePrefault(const SDL_Surface* surface);
    // How many threads share `bytes`.
    static std::size_t ThreadsFor(std::size_t bytes);
    // Waits for the threads.
    ~SurfacePrefault();
    SurfacePrefault(const SurfacePrefault&) = delete;
    SurfacePrefault& operator=(const SurfacePrefault&) = delete;

private:
    std::vector<std::thread> m_threads;
};

}  // namespace sdl
