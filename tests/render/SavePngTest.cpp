/*
 * Checks saving a frame as PNG, finding the asset folder, and the resampler on pixels small enough
 * to work out by hand. The file tests work in a TempFolder, which is removed when the test ends,
 * and read failures back through a LogCapture. The resampling test builds its surfaces with Pixels
 * and reads single results with PixelAt.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "platform/sdl/AssetFolder.h"
#include "platform/sdl/Resample.h"
#include "platform/sdl/SavePng.h"

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test processes running side by side apart. Two of these alive
// in one process would share a folder, and the first to go would delete it for both.
class TempFolder {
public:
    TempFolder() : path(fs::temp_directory_path() / ("speed-render-" + std::to_string(::getpid()))) {
        fs::create_directories(path);
    }
    ~TempFolder() {
        // With an error code, a failed clean-up is not thrown out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

TEST(SavePngTest, WritesThePixelsTopRowFirstAndReportsFailures) {
    TempFolder folder;
    engine::PixelImage image;
    image.width = 3;
    image.height = 2;
    // Two rows of 3 pixels with 4 bytes each, 24 in all. The pixels with alpha 40 and 0 show that
    // colour is stored unmultiplied and survives under full transparency.
    image.rgba = {255, 0,  0,  255, 0,   255, 0,   255, 0, 0, 255, 255,  // top row
                  10,  20, 30, 40,  255, 255, 255, 0,   0, 0, 0,   255};
    const fs::path file = folder.path / "frame.png";
    // Another writer's temporary beside the file is neither used nor removed.
    const fs::path other = file.string() + ".part";
    // A folder by this name cannot be opened as a file, so a save that insisted on the name would
    // fail.
    fs::create_directory(other);
    ASSERT_TRUE(sdl::SavePng(image, file.string()));
    EXPECT_TRUE(fs::is_directory(other));
    // Nothing else may lie here: a temporary left by the save itself would show up.
    for (const auto& entry : fs::directory_iterator(folder.path))
        EXPECT_TRUE(entry.path() == file || entry.path() == other) << entry.path();

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(rgba->w, 3);
    ASSERT_EQ(rgba->h, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x], image.rgba[y * 12 + x])
                << "row " << y << " byte " << x;
    SDL_FreeSurface(rgba);

    // Capturing starts after the good save, so the count below covers the three failing calls
    // alone.
    engine::LogCapture log;
    EXPECT_FALSE(sdl::SavePng(image, (folder.path / "no" / "such" / "folder.png").string()));
    engine::PixelImage broken = image;
    // Now 23 bytes where 3 x 2 pixels need 24.
    broken.rgba.pop_back();
    EXPECT_FALSE(sdl::SavePng(broken, (folder.path / "broken.png").string()));
    EXPECT_FALSE(sdl::SavePng(engine::PixelImage{}, (folder.path / "empty.png").string()));
    EXPECT_FALSE(fs::exists(folder.path / "broken.png"));
    int errors = 0;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) ++errors;
    EXPECT_EQ(errors, 3);
}

// SPEED_ASSETS belongs to the whole process, so it is unset before the end and does not reach
// later tests.
TEST(AssetFolderTest, PrefersTheFolderNamedInTheEnvironment) {
    TempFolder folder;
    ::setenv("SPEED_ASSETS", folder.path.c_str(), 1);
    EXPECT_EQ(sdl::FindAssetFolder(), folder.path);
    // Not a folder: the folder the build made is used instead.
    engine::LogCapture log;
    ::setenv("SPEED_ASSETS", (folder.path / "missing").c_str(), 1);
    EXPECT_EQ(sdl::FindAssetFolder(), fs::path(SPEED_ASSET_DIR));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "SPEED_ASSETS is not a folder: " + (folder.path / "missing").string()));
    ::unsetenv("SPEED_ASSETS");
    EXPECT_EQ(sdl::FindAssetFolder(), fs::path(SPEED_ASSET_DIR));
}

// A surface of straight-alpha ARGB pixels, row after row.
SDL_Surface* Pixels(int w, int h, std::initializer_list<Uint32> argb) {
    // The list must hold at least w * h values, as the loop reads on without checking. The caller
    // frees the surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto it = argb.begin();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = *it++;
    return s;
}

// Does no bounds check and expects four bytes per pixel.
Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

TEST(ResampleTest, ShrinkingAveragesAndTransparencyLeavesNoDarkFringe) {
    // Black and white columns average to grey.
    SDL_Surface* stripes = Pixels(4, 1, {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF});
    SDL_Surface* half = sdl::Resample(stripes, 2, 1);
    ASSERT_NE(half, nullptr);
    // 0 and 255 average to 127.5, which rounds up to 128, or 0x80.
    EXPECT_EQ(PixelAt(half, 0, 0), 0xFF808080u);
    EXPECT_EQ(PixelAt(half, 1, 0), 0xFF808080u);
    SDL_FreeSurface(half);
    SDL_FreeSurface(stripes);

    // Opaque red beside fully transparent black: red at half alpha, not dark red.
    SDL_Surface* edge = Pixels(2, 2, {0xFFFF0000, 0x00000000, 0xFFFF0000, 0x00000000});
    SDL_Surface* one = sdl::Resample(edge, 1, 1);
    ASSERT_NE(one, nullptr);
    // Half the area is opaque, so alpha is 127.5, rounded to 0x80. The red is averaged
    // premultiplied and divided by that alpha again, which brings it back to 255.
    EXPECT_EQ(PixelAt(one, 0, 0), 0x80FF0000u);
    SDL_FreeSurface(one);

    // Enlarging keeps the corners' colours and stays within the two.
    SDL_Surface* big = sdl::Resample(edge, 8, 8);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(PixelAt(big, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(big, 7, 7) >> 24, 0u);
    // Alpha fades across the row, but the colour has to stay pure red until alpha reaches 0, where
    // the whole pixel is 0.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(PixelAt(big, x, 3) & 0x00FFFFFF, (PixelAt(big, x, 3) >> 24) ? 0x00FF0000u : 0u) << x;
    SDL_FreeSurface(big);
    // A width of zero gives no surface.
    EXPECT_EQ(sdl::Resample(edge, 0, 4), nullptr);
    SDL_FreeSurface(edge);
}

}  // namespace
