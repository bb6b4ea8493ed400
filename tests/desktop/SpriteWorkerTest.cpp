// Picture copies made on a thread of their own.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/SpriteWorker.h"

namespace {

std::filesystem::path Card(const std::string& name) {
    return std::filesystem::path(SPEED_ASSET_DIR) / "cards" / (name + ".png");
}

// Warming the card pictures (240 x 336) of `root`'s "cards" folder into
// copies of `width` x `height`, at most `most` of them.
sdl::SpriteWorker::Warming CardWarming(const std::filesystem::path& root, int width, int height,
                                       std::size_t most) {
    sdl::SpriteWorker::Warming warming;
    warming.root = root;
    warming.folder = root / "cards";
    warming.pictureWidth = 240;
    warming.pictureHeight = 336;
    warming.width = width;
    warming.height = height;
    warming.most = most;
    return warming;
}

TEST(SpriteWorkerTest, EachCopyIsOfThePictureAndSizeItWasAskedFor) {
    sdl::SpriteWorker worker;
    worker.Ask({"s01", Card("s01"), 30, 42, nullptr});
    worker.Ask({"s01", Card("s01"), 31, 43, nullptr});
    worker.Ask({"h02", Card("h02"), 30, 42, nullptr});
    worker.Ask({"gone", Card("no_such_card"), 30, 42, nullptr});

    auto h02 = worker.Await("h02", 30, 42);
    ASSERT_TRUE(h02);
    EXPECT_EQ(h02->file, Card("h02"));
    ASSERT_NE(h02->copy, nullptr);
    EXPECT_EQ(h02->copy->w, 30);
    EXPECT_EQ(h02->copy->h, 42);
    EXPECT_FALSE(h02->warm);
    EXPECT_NE(h02->decoded, nullptr) << "the asker may keep the decoded picture";
    auto larger = worker.Await("s01", 31, 43);
    ASSERT_TRUE(larger && larger->copy);
    EXPECT_EQ(larger->copy->w, 31);
    EXPECT_FALSE(worker.Await("s01", 99, 99)) << "never asked";
    EXPECT_FALSE(worker.Await("h02", 30, 42)) << "already taken";
    auto gone = worker.Await("gone", 30, 42);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->copy, nullptr);
    EXPECT_FALSE(gone->error.empty());

    // What was not waited for comes with the next collection.
    std::vector<sdl::SpriteWorker::Made> rest;
    for (int i = 0; i < 10000 && rest.empty(); ++i) {
        rest = worker.TakeMade();
        if (rest.empty()) SDL_Delay(1);
    }
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].name, "s01");
    ASSERT_NE(rest[0].copy, nullptr);
    EXPECT_EQ(rest[0].copy->w, 30);
    EXPECT_EQ(rest[0].copy->h, 42);
}

TEST(SpriteWorkerTest, WarmingCopiesAFoldersPicturesOfOneSizeExceptThoseSkippedAndGivenUpWhenReplaced) {
    sdl::SpriteWorker worker;
    sdl::SpriteWorker::Warming warming = CardWarming(SPEED_ASSET_DIR, 24, 34, 5);
    warming.skip = {"s01", "z01"};
    worker.Warm(warming);
    std::vector<sdl::SpriteWorker::Made> made;
    for (int i = 0; i < 10000 && (worker.Busy() || made.empty()); ++i) {
        for (auto& m : worker.TakeMade())
            made.push_back(std::move(m));
        SDL_Delay(1);
    }
    for (auto& m : worker.TakeMade())
        made.push_back(std::move(m));
    ASSERT_EQ(made.size(), 5u);
    for (const auto& m : made) {
        EXPECT_TRUE(m.warm);
        EXPECT_NE(m.name, "s01");
        EXPECT_EQ(m.file, Card(m.name));
        EXPECT_EQ(m.pictureWidth, 240);
        ASSERT_NE(m.copy, nullptr);
        EXPECT_EQ(m.copy->w, 24);
        EXPECT_EQ(m.decoded, nullptr) << "warming keeps no decoded pictures";
    }

    // Warming given up yields nothing more.
    warming.most = 1000;
    worker.Warm(warming);
    worker.StopWarming();
    for (int i = 0; i < 10000 && worker.Busy(); ++i)
        SDL_Delay(1);
    EXPECT_TRUE(worker.TakeMade().empty()) << "not even the copy under way as it was given up";
}

TEST(SpriteWorkerTest, AWorkerGoesWithWorkInFlight) {
    sdl::SpriteWorker worker;
    for (int i = 0; i < 40; ++i)
        worker.Ask({"z01", Card("z01"), 100 + i, 140 + i, nullptr});
    worker.Warm(CardWarming(SPEED_ASSET_DIR, 200, 280, 1000));
    EXPECT_TRUE(worker.Busy());
}

// A frame waiting for a copy the worker has not started does not wait behind
// the copies asked before it: here the worker is stuck reading a pipe that
// nobody writes to until the frame has its copy.
TEST(SpriteWorkerTest, ACopyStillQueuedIsMadeByTheOneWhoWaitsForIt) {
    namespace fs = std::filesystem;
    const fs::path pipe = fs::temp_directory_path() / ("sprite-worker-pipe-" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::optional<sdl::SpriteWorker::Made> stuck;
    {
        sdl::SpriteWorker worker;
        worker.Ask({"stuck", pipe, 30, 42, nullptr});
        worker.Ask({"s01", Card("s01"), 30, 42, nullptr});
        auto waited = std::async(std::launch::async, [&] { return worker.Await("s01", 30, 42); });
        const bool inTime = waited.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        // The worker reads the pipe to its end and goes on.
        const int writer = ::open(pipe.c_str(), O_WRONLY);
        if (writer >= 0) ::close(writer);
        ASSERT_TRUE(inTime) << "the copy waited behind the worker's";
        auto s01 = waited.get();
        ASSERT_TRUE(s01 && s01->copy);
        EXPECT_EQ(s01->copy->w, 30);
        EXPECT_EQ(s01->copy->h, 42);
        stuck = worker.Await("stuck", 30, 42);
    }
    fs::remove(pipe);
    ASSERT_TRUE(stuck);
    EXPECT_EQ(stuck->copy, nullptr);
    EXPECT_FALSE(stuck->error.empty());
}

// A picture in the folder that its name does not stand for (a file of the
// same name lies in the asset folder itself) is not warmed: its copy would
// be taken for the other picture.
TEST(SpriteWorkerTest, WarmingLeavesOutPicturesTheirNamesDoNotStandFor) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("sprite-worker-test-" + std::to_string(::getpid()));
    fs::create_directories(root / "cards");
    fs::copy_file(Card("s01"), root / "cards" / "a.png");
    fs::copy_file(Card("s02"), root / "cards" / "b.png");
    fs::copy_file(Card("s03"), root / "b.png");
    std::vector<sdl::SpriteWorker::Made> made;
    {
        sdl::SpriteWorker worker;
        worker.Warm(CardWarming(root, 24, 34, 10));
        for (int i = 0; i < 10000 && worker.Busy(); ++i)
            SDL_Delay(1);
        made = worker.TakeMade();
    }
    fs::remove_all(root);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].name, "a");
}

}  // namespace
