#include "platform/sdl/SurfacePrefault.h"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <system_error>

namespace sdl {

namespace {

void Prefault(std::uintptr_t start, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    // An error (an old kernel, memory the call cannot fill) leaves the pages
    // to the first writes, as without this.
    madvise(reinterpret_cast<void*>(start), bytes, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)bytes;
#endif
}

}  // namespace

SurfacePrefault::SurfacePrefault(const SDL_Surface* surface) {
    if (!surface || !surface->pixels || surface->pitch <= 0 || surface->h <= 0) return;
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return;
    const auto pixels = reinterpret_cast<std::uintptr_t>(surface->pixels);
    const std::uintptr_t start = pixels & ~(static_cast<std::uintptr_t>(page) - 1);
    const std::uintptr_t end =
        pixels + static_cast<std::uintptr_t>(surface->pitch) * static_cast<std::uintptr_t>(surface->h);
    try {
        m_thread = std::thread(Prefault, start, static_cast<std::size_t>(end - start));
    } catch (const std::system_error&) {
    }
}

SurfacePrefault::~SurfacePrefault() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace sdl
