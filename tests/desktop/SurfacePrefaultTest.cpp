#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/SurfacePrefault.h"

namespace {

// Pixels in memory no one has written yet, as a window's new surface.
TEST(SurfacePrefaultTest, TheSurfaceGetsItsPagesAndKeepsItsPixels) {
    const int width = 540, height = 960, pitch = width * 4;
    const std::size_t bytes = static_cast<std::size_t>(pitch) * height;
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t pages = (bytes + static_cast<std::size_t>(page) - 1) / static_cast<std::size_t>(page);
    auto resident = [&] {
        std::vector<unsigned char> in(pages);
        EXPECT_EQ(mincore(memory, bytes, in.data()), 0);
        std::size_t count = 0;
        for (unsigned char p : in)
            count += p & 1;
        return count;
    };
    static_cast<std::uint32_t*>(memory)[0] = 0xFF336699u;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(memory, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    const std::size_t before = resident();
    { sdl::SurfacePrefault prefault(surface); }
    const std::size_t after = resident();
#ifdef MADV_POPULATE_WRITE
    if (madvise(memory, static_cast<std::size_t>(page), MADV_POPULATE_WRITE) == 0) {
        EXPECT_LE(before, 1u);
        EXPECT_EQ(after, pages);
    }
#endif
    EXPECT_GE(after, before);
    EXPECT_EQ(static_cast<std::uint32_t*>(memory)[0], 0xFF336699u);
    EXPECT_EQ(static_cast<std::uint32_t*>(memory)[bytes / 4 - 1], 0u);
    SDL_FreeSurface(surface);
    munmap(memory, bytes);
}

}  // namespace
