// Card pictures are kept at the size they are drawn, not decoded at full size.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "engine/Log.h"
#include "platform/sdl/SpriteCache.h"

namespace {

class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
    }
    static int Width(SDL_Texture* texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        return w;
    }

    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(SpriteCacheTest, PicturesAreResampledToTheirDrawnSizeAndTheDecodedOnesFreedAfterTheFrame) {
    sdl::SpriteCache cache(SPEED_ASSET_DIR, true);
    const auto size = cache.Size("s01");
    ASSERT_TRUE(size);
    ASSERT_GT(size->first, 60);
    SDL_Texture* small = cache.Get(renderer, "s01", 45, 64);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(Width(small), 45);
    EXPECT_EQ(cache.Get(renderer, "s01", 45, 64), small) << "resampled once";
    EXPECT_EQ(cache.decodedCount(), 1u);
    cache.EndFrame();
    EXPECT_EQ(cache.decodedCount(), 0u) << "the full-size picture is not kept";
    EXPECT_EQ(cache.Get(renderer, "s01", 45, 64), small);
    EXPECT_EQ(cache.decodedCount(), 0u);
    // A new size decodes the file again, once.
    EXPECT_EQ(Width(cache.Get(renderer, "s01", 30, 42)), 30);
    EXPECT_EQ(cache.resampledCount(), 2u);
    EXPECT_EQ(cache.Size("s01"), size);
}

TEST_F(SpriteCacheTest, ResampledCopiesAreBoundedAndMissingPicturesToldOnce) {
    sdl::SpriteCache cache(SPEED_ASSET_DIR, true);
    for (int w = 10; w < 10 + static_cast<int>(sdl::SpriteCache::kMaxResampled) + 20; ++w)
        ASSERT_NE(cache.Get(renderer, "h05", w, w), nullptr);
    cache.EndFrame();
    EXPECT_EQ(cache.resampledCount(), sdl::SpriteCache::kMaxResampled);

    engine::LogCapture log;
    EXPECT_EQ(cache.Get(renderer, "no_such_card", 10, 10), nullptr);
    EXPECT_EQ(cache.Get(renderer, "no_such_card", 10, 10), nullptr);
    EXPECT_EQ(cache.Get(renderer, "../cards/s01", 10, 10), nullptr);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
