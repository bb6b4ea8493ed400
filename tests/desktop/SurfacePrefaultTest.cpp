/*
 * Checks that running a prefault over a surface brings its memory pages in without altering
 * pixels, and that the thread count follows the byte size. The first test wraps an anonymous
 * mapping in a surface and counts resident pages before and after; the second needs no memory,
 * only the size calculation.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/SurfacePrefault.h"

namespace {

// Pixels in memory no one has written yet, as a window's new surface: a
// small window (one thread, or two) and a large one whose pixels start
// inside a page (its parts then split pages unevenly).
TEST(SurfacePrefaultTest, TheSurfaceGetsItsPagesAndKeepsItsPixels) {
    struct Case {
        int width, height;
        std::size_t offset;  // of the first pixel in the mapping
    };
    for (const Case c : {Case{200, 100, 0}, Case{540, 960, 0}, Case{1080, 1778, 64}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const int pitch = c.width * 4;
        const std::size_t bytes = c.offset + static_cast<std::size_t>(pitch) * c.height;
        void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(memory, MAP_FAILED);
        const long page = sysconf(_SC_PAGESIZE);
        // Rounded up, so a partly used last page counts: with 4096-byte pages, 200x100 is 80000
        // bytes, hence 20 pages.
        const std::size_t pages =
            (bytes + static_cast<std::size_t>(page) - 1) / static_cast<std::size_t>(page);
        auto resident = [&] {
            std::vector<unsigned char> in(pages);
            EXPECT_EQ(mincore(memory, bytes, in.data()), 0);
            std::size_t count = 0;
            // Only the lowest bit of each mincore entry means resident; the others are reserved.
            for (unsigned char p : in)
                count += p & 1;
            return count;
        };
        auto* pixels = reinterpret_cast<std::uint32_t*>(static_cast<char*>(memory) + c.offset);
        // This write faults in the first page, which is why one page may be resident before the
        // prefault.
        pixels[0] = 0xFF336699u;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, c.width, c.height, 32, pitch,
                                                                  SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        const std::size_t before = resident();
        { sdl::SurfacePrefault prefault(surface); }
        const std::size_t after = resident();
#ifdef MADV_POPULATE_WRITE
        // The headers may know this flag while the running kernel rejects it, so it is probed;
        // probing after the count keeps it from inflating the result.
        if (madvise(memory, static_cast<std::size_t>(page), MADV_POPULATE_WRITE) == 0) {
            EXPECT_LE(before, 1u);
            EXPECT_EQ(after, pages);
        }
#endif
        EXPECT_GE(after, before);
        EXPECT_EQ(pixels[0], 0xFF336699u);
        // Untouched anonymous memory reads as zero, so a stray write to the last pixel would show.
        EXPECT_EQ(pixels[static_cast<std::size_t>(c.width) * c.height - 1], 0u);
        SDL_FreeSurface(surface);
        munmap(memory, bytes);
    }
}

TEST(SurfacePrefaultTest, LargeSurfacesAreSharedAmongAFewThreads) {
    using sdl::SurfacePrefault;
    EXPECT_EQ(SurfacePrefault::ThreadsFor(0), 1u);
    EXPECT_EQ(SurfacePrefault::ThreadsFor(SurfacePrefault::kBytesPerThread - 1), 1u);
    // The 5 spare bytes do not earn a third thread.
    EXPECT_EQ(SurfacePrefault::ThreadsFor(2 * SurfacePrefault::kBytesPerThread + 5), 2u);
    EXPECT_EQ(SurfacePrefault::ThreadsFor(std::size_t{1} << 30), SurfacePrefault::kMaxThreads);
}

}  // namespace
