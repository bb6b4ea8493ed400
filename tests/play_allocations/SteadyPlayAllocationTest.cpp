// Frames of play allocate nothing: whole matches against each opponent and
// in versus mode, played by reference players tapping the screen, with every
// heap allocation of this program counted through a replaced operator new.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "cards/Defines.h"
#include "engine/NullAudioDevice.h"
#include "engine/World.h"
#include "match/GC_Main.h"
#include "match/GameInfo.h"
#include "match/MainScene.h"
#include "match/MatchRunner.h"
#include "match/ReferencePlayer.h"
#include "screens/VariableManager.h"
#include "sound/SE2DManager.h"

// Only the test's own thread counts, and only while a frame is being watched.
// The sizes of the first few allocations say which kind of object it was.
namespace {
thread_local bool t_watching = false;
thread_local long long t_allocations = 0;
thread_local std::array<std::size_t, 8> t_sizes{};

void* Counted(std::size_t size, std::size_t alignment) {
    if (t_watching) {
        if (t_allocations < static_cast<long long>(t_sizes.size()))
            t_sizes[static_cast<std::size_t>(t_allocations)] = size;
        ++t_allocations;
    }
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}

// What Counted allocated, given back. Kept out of line: inlined through an
// operator delete into a caller that also called operator new, the free()
// looks to g++ 12 at -Os like a mismatched pair (-Wmismatched-new-delete),
// which it is not here.
[[gnu::noinline]] void Release(void* p) noexcept {
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    return Counted(size, 0);
}
void* operator new[](std::size_t size) {
    return Counted(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return Counted(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return Counted(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Counted(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Counted(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}

namespace {

using Difficulty = Defines::Game::E_DIFFICULTY;
using Mode = VariableManager::E_GAME_MODE;

struct Case {
    const char* name;
    Mode mode;
    Difficulty difficulty;  // NUM: the random opponent
    int level;
    int handicap;
};

// What a match showed: its frames of play, and the first frame of play that
// allocated (0: none).
struct Watched {
    int playFrames = 0;
    int matchesEnded = 0;
    std::uint64_t allocatingFrame = 0;
    long long allocations = 0;
    std::array<std::size_t, 8> sizes{};
};

// Plays a first match unwatched, then `matches` whole matches in the same
// world with every frame that begins in play watched, the reference players'
// look at the screen included. The first match lets what is kept from frame
// to frame (the input's queue, what it keeps per pointer) grow to its size;
// the sound effects are loaded beforehand, as the title does.
Watched PlayWatched(const Case& c, int matches) {
    engine::NullAudioDevice audio;
    engine::World world;
    world.SetAudioDevice(&audio);
    MatchRunner::SetUpWorld(world, 4242, true);
    SE2DManager::instance()->LoadAll();

    MatchRunner::Settings settings;
    settings.mode = c.mode;
    settings.difficulty = c.difficulty;
    settings.level = c.level;
    settings.handicap = c.handicap;

    Watched watched;
    for (int match = 0; match <= matches; ++match) {
        MatchRunner::ApplySettings(settings);
        if (!world.LoadSceneNow("Main")) return watched;
        std::vector<ReferencePlayer> players;
        ReferencePlayer::Options lower;
        lower.seed = static_cast<std::uint64_t>(match) * 2 + 1;
        lower.chooseRed = (match & 1) != 0;
        players.emplace_back(lower);
        if (c.mode == Mode::VERSUS) {
            ReferencePlayer::Options upper = lower;
            upper.upperSeat = true;
            upper.pointerId = 1;
            upper.seed = lower.seed + 1;
            players.emplace_back(upper);
        }

        const GC_Main* main = nullptr;
        for (int frame = 0; frame < 60 * 60 * 10 && world.activeSceneName() == "Main"; ++frame) {
            if (!main) {
                const GameInfo* info = FindGameInfo(world);
                if (info && info->GetGCNumber() > 0)
                    main = dynamic_cast<const GC_Main*>(info->GetGC(info->GetGCNumber() - 1));
            }
            const bool watch = match > 0 && main && main->PHASE() == GC_Main::E_PHASE::PLAY;

            t_allocations = 0;
            t_watching = watch;
            for (ReferencePlayer& player : players)
                player.BeforeFrame(world);
            world.Step();
            t_watching = false;
            if (!watch) continue;
            ++watched.playFrames;
            if (t_allocations > 0 && watched.allocatingFrame == 0) {
                watched.allocatingFrame = world.frameCount();
                watched.allocations = t_allocations;
                watched.sizes = t_sizes;
            }
        }
        if (match > 0 && world.activeSceneName() != "Main") ++watched.matchesEnded;
    }
    return watched;
}

std::string Sizes(const Watched& w) {
    std::string text;
    for (long long i = 0; i < w.allocations && i < static_cast<long long>(w.sizes.size()); ++i)
        text += (i ? ", " : "") + std::to_string(w.sizes[static_cast<std::size_t>(i)]) + " bytes";
    return text;
}

}  // namespace

TEST(SteadyPlayAllocationTest, FramesOfPlayAllocateNothing) {
    const Case cases[] = {
        {"EASY 0", Mode::ONE_BATTLE, Difficulty::EASY, 0, 2},
        {"NORMAL 4", Mode::ONE_BATTLE, Difficulty::NORMAL, 4, 1},
        {"HARD 2", Mode::ONE_BATTLE, Difficulty::HARD, 2, 2},
        {"VERY_HARD 4", Mode::ONE_BATTLE, Difficulty::VERY_HARD, 4, 0},
        {"random opponent", Mode::ONE_BATTLE, Difficulty::NUM, 0, 2},
        {"versus", Mode::VERSUS, Difficulty::NUM, 0, 2},
    };
    for (const Case& c : cases) {
        const Watched w = PlayWatched(c, 2);
        EXPECT_EQ(w.matchesEnded, 2) << c.name;
        // Two matches hold well over a thousand frames of play.
        EXPECT_GT(w.playFrames, 1000) << c.name;
        EXPECT_EQ(w.allocations, 0) << c.name << ": frame " << w.allocatingFrame << " allocated " << Sizes(w);
    }
}
