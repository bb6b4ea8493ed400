// The play loop's cost per frame against the quickest opponent, in a real
// match scene driven by a reference player: the play step alone, and the
// whole frame of the world while the match is in play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "match/GC_Main.h"
#include "match/GameInfo.h"
#include "match/MainScene.h"
#include "match/MatchRunner.h"
#include "match/ReferencePlayer.h"
#include "screens/VariableManager.h"
#include "support/AllocationCount.h"

namespace {

// A match against VERY_HARD at level 4 that starts over whenever it ends.
class LiveMatch {
public:
    LiveMatch() {
        MatchRunner::SetUpWorld(world, 2024, false);
        settings.difficulty = Defines::Game::E_DIFFICULTY::VERY_HARD;
        settings.level = 4;
        Restart();
    }

    // Steps until the next frame would be a frame of play.
    GC_Main& ToPlay() {
        for (;;) {
            if (world.activeSceneName() != "Main") Restart();
            if (GC_Main* m = Main(); m && m->PHASE() == GC_Main::E_PHASE::PLAY) return *m;
            Step();
        }
    }
    void Step() {
        player->BeforeFrame(world);
        world.Step();
    }

    engine::World world;

private:
    void Restart() {
        MatchRunner::ApplySettings(settings);
        world.LoadSceneNow("Main");
        ReferencePlayer::Options options;
        options.seed = ++matches;
        player = std::make_unique<ReferencePlayer>(options);
        main = nullptr;
    }
    GC_Main* Main() {
        if (main && !main->gameObject().IsDestroyed()) return main;
        const GameInfo* info = FindGameInfo(world);
        main = info ? dynamic_cast<GC_Main*>(info->GetGC(info->GetGCNumber() - 1)) : nullptr;
        return main;
    }

    MatchRunner::Settings settings;
    std::unique_ptr<ReferencePlayer> player;
    GC_Main* main = nullptr;
    int matches = 0;
};

using Clock = std::chrono::steady_clock;

// GC_Main's play step: the time, the playable cards, the warning, my hand and
// the computer's (asked once per frame), the flights.
void BM_PlayStepAgainstVeryHard(benchmark::State& state) {
    LiveMatch match;
    long long allocations = 0;
    for (auto _ : state) {
        GC_Main& main = match.ToPlay();
        const long long before = AllocationCount();
        const auto start = Clock::now();
        main.PlayStep();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        allocations += AllocationCount() - before;
        // The routine's own step of this frame follows: the match plays on at double speed.
        match.Step();
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayStepAgainstVeryHard)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole frame of the world in play: input, every behaviour of the table,
// the routines, the reference player's look at the screen.
void BM_PlayFrameAgainstVeryHard(benchmark::State& state) {
    LiveMatch match;
    long long allocations = 0;
    for (auto _ : state) {
        match.ToPlay();
        const long long before = AllocationCount();
        const auto start = Clock::now();
        match.Step();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        allocations += AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayFrameAgainstVeryHard)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
