#include "platform/sdl/SurfacePrefault.h"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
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

std::size_t SurfacePrefault::ThreadsFor(std::size_t bytes) {
    return std::clamp<std::size_t>(bytes / kBytesPerThread, 1, kMaxThreads);
}

SurfacePrefault::SurfacePrefault(const SDL_Surface* surface) {
    if (!surface || !surface->pixels || surface->pitch <= 0 || surface->h <= 0) return;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return;
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto pixels = reinterpret_cast<std::uintptr_t>(surface->pixels);
    const std::uintptr_t start = pixels & ~(page - 1);
    const std::uintptr_t end =
        pixels + static_cast<std::uintptr_t>(surface->pitch) * static_cast<std::uintptr_t>(surface->h);
    const std::size_t threads = ThreadsFor(end - start);
    // Whole pages each; the last part takes what is left.
    const std::uintptr_t part = ((end - start) / threads + page - 1) & ~(page - 1);
    try {
        for (std::uintptr_t from = start; from < end; from += part)
            m_threads.emplace_back(Prefault, from, static_cast<std::size_t>(std::min(part, end - from)));
    } catch (const std::system_error&) {
        // The parts not started get their pages from the frame's writes.
    }
}

SurfacePrefault::~SurfacePrefault() {
    for (std::thread& thread : m_threads)
        thread.join();
}

}  // namespace sdl
