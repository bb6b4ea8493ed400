// A running match laid out again after the window changes size: the frame in
// which the screen changes (safe areas fitted again, the recorded slot points
// measured again, the frame drawn at the new size) beside a frame of the same
// match without a change. The sizes switch between a 540 x 960 window and a
// 1366 x 768 full screen, as F11 on a laptop does.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/SceneRegistry.h"
#include "cards/Defines.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "match/ReferencePlayer.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/sdl/AssetFolder.h"
#include "platform/sdl/SdlRenderer.h"
#include "screens/ScreenScenes.h"
#include "screens/VariableManager.h"

namespace {

struct RunningMatch {
    explicit RunningMatch(bool draw) : audio(sdl::FindAssetFolder()), player({}) {
        world.SetFixedStep(1.0 / 60.0);
        world.SetAudioDevice(&audio);
        world.SetPreferenceStore(&store);
        world.SetScreen(540, 960);
        if (draw) {
            renderer = sdl::SdlRenderer::CreateOffscreen(sdl::FindAssetFolder());
            world.SetRenderer(renderer.get());
        }
        RegisterAllScenes();
        world.LoadSceneNow(kStartupSceneName);
        world.Step();
        NewMatch();
    }
    void NewMatch() {
        VariableManager::instance()->m_eMode = VariableManager::E_GAME_MODE::ONE_BATTLE;
        VariableManager::instance()->m_eDifficulty = Defines::Game::E_DIFFICULTY::EASY;
        world.LoadSceneNow("Main");
        player.NewMatch();
        // Through the deal and the colour choice into play.
        for (int i = 0; i < 60 * 10; ++i)
            Step();
    }
    ~RunningMatch() { world.SetRenderer(nullptr); }
    void Step() {
        player.BeforeFrame(world);
        world.Step();
    }

    HeadlessAudioDevice audio;
    engine::MemoryPreferenceStore store;
    engine::World world;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    ReferencePlayer player;
};

void Run(benchmark::State& state, bool draw, bool resize) {
    RunningMatch match(draw);
    bool full = false;
    for (auto _ : state) {
        if (match.world.activeSceneName() != "Main") {
            state.PauseTiming();
            match.NewMatch();
            state.ResumeTiming();
        }
        if (resize) {
            full = !full;
            match.world.SetScreen(full ? 1366 : 540, full ? 768 : 960);
        }
        match.Step();
    }
    state.SetLabel(match.world.activeSceneName());
}

void BM_MatchFrame(benchmark::State& state) {
    Run(state, state.range(0) != 0, false);
}
void BM_MatchFrameAfterResize(benchmark::State& state) {
    Run(state, state.range(0) != 0, true);
}
BENCHMARK(BM_MatchFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrameAfterResize)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
