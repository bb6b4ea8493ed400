// Card pictures are kept at the size they are drawn, not decoded at full size.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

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

// The pixels a texture draws over black, in a surface of its own.
std::vector<Uint32> DrawnPixels(SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    std::vector<Uint32> pixels;
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) + y * target->pitch);
        pixels.insert(pixels.end(), row, row + w);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return pixels;
}

TEST_F(SpriteCacheTest, APictureResampledFrameAfterFrameIsDecodedOnceForTheMovementAndFreedAfter) {
    sdl::SpriteCache cache(SPEED_ASSET_DIR, true);
    // A card back growing as it is dealt: a new size every frame.
    SDL_Texture* last = nullptr;
    for (int i = 0; i < 10; ++i) {
        last = cache.Get(renderer, "z01", 80 + 6 * i, 112 + 8 * i);
        ASSERT_NE(last, nullptr);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.decodeCount(), 2u) << "the first frame does not know it moves yet; then it is kept";
    EXPECT_EQ(cache.decodedCount(), 1u);
    // The copy made from the kept picture is the one a fresh decode gives.
    sdl::SpriteCache fresh(SPEED_ASSET_DIR, true);
    EXPECT_EQ(DrawnPixels(last), DrawnPixels(fresh.Get(renderer, "z01", 80 + 6 * 9, 112 + 8 * 9)));
    // At rest its size stays; the decoded picture goes a few frames later.
    for (std::uint64_t i = 0; i < sdl::SpriteCache::kAnimationGap; ++i) {
        ASSERT_NE(cache.Get(renderer, "z01", 134, 184), nullptr);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.decodedCount(), 0u);
    EXPECT_EQ(cache.decodeCount(), 2u);
    EXPECT_EQ(cache.resampledCount(), 1u) << "only the size it rests at, not those it passed through";

    // A copy drawn in several frames stays while its picture moves elsewhere
    // (the deck's backs while one is dealt); one drawn once where it rests
    // too, as long as the picture is not drawn at another size after it.
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(cache.Get(renderer, "z02", 80, 112), nullptr);
        cache.EndFrame();
    }
    ASSERT_NE(cache.Get(renderer, "s13", 110, 154), nullptr);
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(cache.Get(renderer, "z02", 90 + i, 126 + i), nullptr);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.resampledCount(), 4u) << "z01 and s13 at rest, z02 in the deck and where it is now";

    // However many move at once, only a few decoded pictures are kept.
    const char* cards[] = {"s01", "s02", "h03", "h04", "d05", "d06", "c07"};
    for (int i = 0; i < 5; ++i) {
        for (const char* card : cards)
            ASSERT_NE(cache.Get(renderer, card, 60 + i, 84 + i), nullptr);
        cache.EndFrame();
        EXPECT_LE(cache.decodedCount(), sdl::SpriteCache::kMaxKeptDecoded);
    }
    EXPECT_EQ(cache.decodedCount(), sdl::SpriteCache::kMaxKeptDecoded);
}

TEST_F(SpriteCacheTest, BeyondTheFramesResamplingAllowanceTheNearestOtherCopyIsGiven) {
    sdl::SpriteCache cache(SPEED_ASSET_DIR, true);
    cache.LimitResamplesPerFrame(2);
    bool exact = false;
    SDL_Texture* rest = cache.Get(renderer, "z01", 100, 140, &exact);
    ASSERT_NE(rest, nullptr);
    EXPECT_TRUE(exact);
    SDL_Texture* big = cache.Get(renderer, "z01", 140, 196, &exact);
    EXPECT_TRUE(exact);
    EXPECT_EQ(Width(big), 140);
    // The allowance is spent: the copy nearest in size stands in.
    EXPECT_EQ(cache.Get(renderer, "z01", 104, 146, &exact), rest);
    EXPECT_FALSE(exact);
    EXPECT_EQ(cache.Get(renderer, "z01", 133, 186, &exact), big);
    EXPECT_FALSE(exact);
    // A picture with no copy at all is resampled whatever the allowance.
    EXPECT_EQ(Width(cache.Get(renderer, "s01", 104, 146, &exact)), 104);
    EXPECT_TRUE(exact);
    EXPECT_EQ(cache.resampledCount(), 3u);
    // The next frame resamples again.
    cache.EndFrame();
    EXPECT_EQ(Width(cache.Get(renderer, "z01", 104, 146, &exact)), 104);
    EXPECT_TRUE(exact);
}

TEST_F(SpriteCacheTest, ACopyLeftOnScreenByPartialRedrawsStaysUntilWholeFramesMissIt) {
    sdl::SpriteCache cache(SPEED_ASSET_DIR, true);
    ASSERT_NE(cache.Get(renderer, "d07", 110, 154), nullptr);
    cache.EndFrame(true);
    // Frames that redraw other parts of the screen only: it is still shown.
    for (int i = 0; i < 500; ++i)
        cache.EndFrame(false);
    EXPECT_EQ(cache.resampledCount(), 1u);
    const std::uint64_t decodes = cache.decodeCount();
    ASSERT_NE(cache.Get(renderer, "d07", 110, 154), nullptr);
    EXPECT_EQ(cache.decodeCount(), decodes) << "drawn again from its copy";
    // Whole frames that no longer draw it: it is gone from the screen.
    for (std::uint64_t i = 0; i <= sdl::SpriteCache::kKeepWholeFrames; ++i)
        cache.EndFrame(true);
    EXPECT_EQ(cache.resampledCount(), 1u) << "not before it has gone unused for a while";
    for (int i = 0; i < 200; ++i)
        cache.EndFrame(true);
    EXPECT_EQ(cache.resampledCount(), 0u);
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
