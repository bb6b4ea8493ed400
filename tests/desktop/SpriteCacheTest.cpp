// Card pictures are kept at the size they are drawn, not decoded at full size.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/PictureFile.h"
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
    static std::pair<int, int> SizeOf(SDL_Texture* texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        return {w, h};
    }
    // Until the worker has made everything it was given, then a frame ends
    // so that the cache takes it in.
    static void Settle(sdl::SpriteCache& cache) {
        for (int i = 0; i < 10000 && !cache.Idle(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(cache.Idle());
        cache.EndFrame();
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

// The card pictures of the asset folder that are as large as `name`'s.
std::size_t PicturesLike(const std::string& name) {
    const std::filesystem::path cards = std::filesystem::path(SPEED_ASSET_DIR) / "cards";
    const auto size = sdl::PictureFileSize(cards / (name + ".png"));
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(cards))
        if (entry.path().extension() == ".png" && sdl::PictureFileSize(entry.path()) == size) ++n;
    return n;
}

TEST_F(SpriteCacheTest, InTheBackgroundANewSizeIsDrawnFromAnotherCopyOnceThenExactlyWithoutDecodingInAFrame) {
    sdl::SpriteCache cache(SPEED_ASSET_DIR, true);
    cache.MakeCopiesInBackground();
    bool exact = false;
    // A picture with no copy at all is made in the frame: nothing could stand in.
    SDL_Texture* rest = cache.Get(renderer, "z01", 100, 140, &exact);
    ASSERT_NE(rest, nullptr);
    EXPECT_TRUE(exact);
    cache.EndFrame();
    const std::uint64_t decodes = cache.decodeCount();

    EXPECT_EQ(cache.Get(renderer, "z01", 130, 182, &exact), rest);
    EXPECT_FALSE(exact);
    cache.EndFrame();
    // The next frame has it, waiting for the worker if it is not done.
    SDL_Texture* grown = cache.Get(renderer, "z01", 130, 182, &exact);
    EXPECT_TRUE(exact);
    EXPECT_EQ(SizeOf(grown), std::pair(130, 182));
    EXPECT_EQ(cache.decodeCount(), decodes) << "decoded on the worker";
    sdl::SpriteCache fresh(SPEED_ASSET_DIR, true);
    EXPECT_EQ(DrawnPixels(grown), DrawnPixels(fresh.Get(renderer, "z01", 130, 182)));

    // A moving picture: a new size each frame stands in, the copies made
    // for sizes it passed through are not kept, and where it stops it is
    // drawn exactly from the frame after.
    for (int i = 1; i <= 12; ++i) {
        EXPECT_NE(cache.Get(renderer, "z01", 100 + i, 140 + i, &exact), nullptr);
        EXPECT_FALSE(exact) << i;
        cache.EndFrame();
    }
    SDL_Texture* stopped = cache.Get(renderer, "z01", 112, 152, &exact);
    EXPECT_TRUE(exact);
    EXPECT_EQ(SizeOf(stopped), std::pair(112, 152));
    EXPECT_EQ(DrawnPixels(stopped), DrawnPixels(fresh.Get(renderer, "z01", 112, 152)));
    Settle(cache);
    EXPECT_EQ(cache.resampledCount(), 2u) << "where it rested and where it stopped";
    EXPECT_EQ(cache.decodeCount(), decodes);
}

// The pictures a frame is known to draw are started on the worker before it
// draws: the frame gets them exactly, with no decode of its own, whether the
// worker finished them, is making one, or has not begun.
TEST_F(SpriteCacheTest, PicturesPrefetchedForAFrameAreDrawnExactlyInItWithoutDecodingThere) {
    sdl::SpriteCache cache(SPEED_ASSET_DIR, true);
    cache.MakeCopiesInBackground();
    const char* names[] = {"s12", "h13", "c01", "d02", "s03"};
    for (const char* name : names)
        cache.Prefetch(name, 120, 168);
    // Asked twice, or at the picture's own size: nothing more to make.
    cache.Prefetch("s12", 120, 168);
    cache.Prefetch("z01", 0, 0);
    bool exact = false;
    sdl::SpriteCache fresh(SPEED_ASSET_DIR, true);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        SDL_Texture* texture = cache.Get(renderer, name, 120, 168, &exact);
        EXPECT_TRUE(exact);
        EXPECT_EQ(SizeOf(texture), std::pair(120, 168));
        EXPECT_EQ(DrawnPixels(texture), DrawnPixels(fresh.Get(renderer, name, 120, 168)));
    }
    EXPECT_EQ(cache.decodeCount(), 0u) << "every picture was made off the frame's turn";
    EXPECT_EQ(cache.resampledCount(), 5u);
    cache.EndFrame();

    // One asked for a frame that did not draw it (a picture under a cover)
    // waits for a later one, made or not, for a while.
    cache.Prefetch("c01", 90, 126);
    cache.EndFrame();
    EXPECT_EQ(SizeOf(cache.Get(renderer, "c01", 90, 126, &exact)), std::pair(90, 126));
    EXPECT_TRUE(exact);
    cache.Prefetch("h13", 90, 126);
    Settle(cache);
    for (int i = 0; i < 3; ++i)
        cache.EndFrame();
    EXPECT_EQ(SizeOf(cache.Get(renderer, "h13", 90, 126, &exact)), std::pair(90, 126));
    EXPECT_TRUE(exact);
    EXPECT_EQ(cache.decodeCount(), 0u);
    // Not drawn in time, it goes: the frame that draws it at last makes it.
    cache.Prefetch("z01", 90, 126);
    Settle(cache);
    for (std::uint64_t i = 0; i <= sdl::SpriteCache::kPrefetchFrames; ++i)
        cache.EndFrame();
    EXPECT_EQ(SizeOf(cache.Get(renderer, "z01", 90, 126, &exact)), std::pair(90, 126));
    EXPECT_EQ(cache.decodeCount(), 1u);
    Settle(cache);

    // Without a worker there is nothing to start it on: the frame makes it.
    sdl::SpriteCache alone(SPEED_ASSET_DIR, true);
    alone.Prefetch("s12", 120, 168);
    EXPECT_EQ(SizeOf(alone.Get(renderer, "s12", 120, 168, &exact)), std::pair(120, 168));
    EXPECT_EQ(alone.decodeCount(), 1u);
}

TEST_F(SpriteCacheTest, TheSizeWherePicturesRestIsWarmedForTheirFolderWithinABound) {
    sdl::SpriteCache cache(SPEED_ASSET_DIR, true);
    cache.MakeCopiesInBackground();
    const std::size_t family = PicturesLike("s01");
    ASSERT_GT(family, 10u);
    // Three cards resting at one size: the other pictures of their size are
    // copied to it while nothing else is asked.
    const char* shown[] = {"s01", "h02", "d03"};
    for (std::uint64_t frame = 0; frame <= sdl::SpriteCache::kWarmCheckFrames; ++frame) {
        for (const char* card : shown)
            ASSERT_NE(cache.Get(renderer, card, 60, 84), nullptr);
        cache.EndFrame();
    }
    Settle(cache);
    EXPECT_EQ(cache.warmCount(), family - 3);
    EXPECT_EQ(cache.warmBytes(), (family - 3) * 60 * 84 * 4);
    const std::uint64_t decodes = cache.decodeCount();
    bool exact = false;
    SDL_Texture* shownFirst = cache.Get(renderer, "c13", 60, 84, &exact);
    EXPECT_TRUE(exact) << "a card shown for the first time has its copy already";
    EXPECT_EQ(cache.decodeCount(), decodes);
    sdl::SpriteCache fresh(SPEED_ASSET_DIR, true);
    EXPECT_EQ(DrawnPixels(shownFirst), DrawnPixels(fresh.Get(renderer, "c13", 60, 84)));
    // A warmed copy is for its own size only.
    EXPECT_NE(SizeOf(cache.Get(renderer, "c12", 60, 85, &exact)), std::pair(60, 85));
    EXPECT_FALSE(exact);

    // Where only a few copies fit the bound, only those are made; a size
    // where more pictures rest takes over, and what was warmed for the old
    // one goes.
    for (std::uint64_t frame = 0; frame <= 4 * sdl::SpriteCache::kWarmCheckFrames; ++frame) {
        for (const char* card : {"s05", "s06"})
            ASSERT_NE(cache.Get(renderer, card, 400, 560), nullptr);
        cache.EndFrame(true);
    }
    Settle(cache);
    const std::size_t fit = sdl::SpriteCache::kMaxWarmBytes / (400 * 560 * 4);
    EXPECT_EQ(cache.warmCount(), fit);
    EXPECT_LE(cache.warmBytes(), sdl::SpriteCache::kMaxWarmBytes);
    for (std::uint64_t frame = 0; frame <= 4 * sdl::SpriteCache::kWarmCheckFrames; ++frame) {
        for (const char* card : {"c01", "c02", "c03"})
            ASSERT_NE(cache.Get(renderer, card, 50, 70), nullptr);
        cache.EndFrame(true);
    }
    Settle(cache);
    EXPECT_EQ(cache.warmBytes(), (family - 3) * 50 * 70 * 4);
}

TEST_F(SpriteCacheTest, ACacheGoesWhileItsWorkerIsBusy) {
    for (int round = 0; round < 3; ++round) {
        sdl::SpriteCache cache(SPEED_ASSET_DIR, true);
        cache.MakeCopiesInBackground();
        const char* shown[] = {"s01", "s02", "s03", "s04"};
        // Resting long enough for warming to start...
        for (std::uint64_t frame = 0; frame <= sdl::SpriteCache::kWarmCheckFrames; ++frame) {
            for (const char* card : shown)
                ASSERT_NE(cache.Get(renderer, card, 70 + round, 98), nullptr);
            cache.EndFrame();
        }
        // ...then all moving at once: copies asked and warming under way
        // as the cache goes.
        for (const char* card : shown)
            ASSERT_NE(cache.Get(renderer, card, 90, 126), nullptr);
        EXPECT_FALSE(cache.Idle());
    }
}

TEST_F(SpriteCacheTest, APictureThatCannotBeDecodedIsToldOnceAndDrawnAsNothing) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("sprite-cache-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // A real header, then the file ends.
        std::ifstream in(std::filesystem::path(SPEED_ASSET_DIR) / "cards" / "s01.png", std::ios::binary);
        std::string head(64, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(folder / "cut.png", std::ios::binary) << head;
    }
    for (const bool background : {false, true}) {
        sdl::SpriteCache cache(folder, true);
        if (background) cache.MakeCopiesInBackground();
        engine::LogCapture log;
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(cache.Get(renderer, "cut", 30, 42), nullptr);
            cache.EndFrame();
        }
        EXPECT_EQ(log.Lines().size(), 1u) << background;
        EXPECT_FALSE(cache.Size("cut"));
    }
    std::filesystem::remove_all(folder);
}

// Every picture the game ships reads as SDL2_image reads it, converted to
// the cache's format: the copies made from it stay the same pictures.
TEST(PictureFileTest, EveryCardPictureDecodesAsSdlImageReadsIt) {
    std::size_t pictures = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SPEED_ASSET_DIR) / "cards")) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        std::string error;
        sdl::SharedSurface ours = sdl::Share(sdl::DecodePicture(entry.path(), error));
        ASSERT_NE(ours, nullptr) << entry.path() << ": " << error;
        SDL_Surface* loaded = IMG_Load(entry.path().c_str());
        ASSERT_NE(loaded, nullptr);
        sdl::SharedSurface theirs = sdl::Share(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(loaded);
        ASSERT_EQ(ours->format->format, theirs->format->format);
        ASSERT_EQ(std::pair(ours->w, ours->h), std::pair(theirs->w, theirs->h));
        EXPECT_EQ(sdl::PictureFileSize(entry.path()), std::pair(ours->w, ours->h));
        for (int y = 0; y < ours->h; ++y)
            ASSERT_EQ(std::memcmp(static_cast<const Uint8*>(ours->pixels) + y * ours->pitch,
                                  static_cast<const Uint8*>(theirs->pixels) + y * theirs->pitch,
                                  static_cast<std::size_t>(ours->w) * 4),
                      0)
                << entry.path() << " row " << y;
    }
    EXPECT_GE(pictures, 54u);
}

TEST(PictureFileTest, WhatIsNotAPngPictureIsRefusedWithAReason) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("picture-file-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ifstream in(std::filesystem::path(SPEED_ASSET_DIR) / "cards" / "s01.png", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const struct {
        const char* name;
        std::string bytes;
        bool sized;  // the header alone gives a size
    } cases[] = {
        {"empty", "", false},
        {"text", "not a picture at all, just words", false},
        {"header only", whole.substr(0, 33), true},
        {"cut in its data", whole.substr(0, whole.size() / 2), true},
        {"zero width", whole.substr(0, 16) + std::string(4, '\0') + whole.substr(20), false},
    };
    for (const auto& c : cases) {
        const auto file = folder / "case.png";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(sdl::PictureFileSize(file).has_value(), c.sized) << c.name;
        std::string error;
        SDL_Surface* decoded = sdl::DecodePicture(file, error);
        EXPECT_EQ(decoded, nullptr) << c.name;
        if (decoded) SDL_FreeSurface(decoded);
        EXPECT_FALSE(error.empty()) << c.name;
    }
    EXPECT_FALSE(sdl::PictureFileSize(folder / "no such file.png"));
    std::filesystem::remove_all(folder);
}

}  // namespace
