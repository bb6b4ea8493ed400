// Drawing the match table with the software renderer: one full frame of the
// table at rest (both hands, both piles, panels with their texts) at the
// phone's 1080 x 1920 and at the desktop window's 540 x 960.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/sdl/AssetFolder.h"
#include "platform/sdl/SdlRenderer.h"
#include "table/MainSceneLayout.h"
#include "table/TableAtRest.h"
#include "table/UI_Card.h"
#include "table/UI_Hand.h"
#include "table/Utility.h"

namespace {

struct Table {
    Table(int width, int height) : audio(sdl::FindAssetFolder()) {
        world.SetFixedStep(1.0 / 60.0);
        world.SetAudioDevice(&audio);
        world.SetScreen(width, height);
        renderer = sdl::SdlRenderer::CreateOffscreen(sdl::FindAssetFolder());
        world.SetRenderer(renderer.get());
        widgets = BuildMainSceneLayout(world);
        ShowTableAtRest(widgets);
        // The first frame loads and scales the pictures and lays out the texts.
        world.Step();
    }
    ~Table() { world.SetRenderer(nullptr); }

    HeadlessAudioDevice audio;
    engine::World world;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    MainSceneWidgets widgets;
};

void BM_TableFrame(benchmark::State& state) {
    Table table(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        table.renderer->Render(table.world);
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
}
BENCHMARK(BM_TableFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// A frame of play: a card flies between its slot and the right pile, so the
// frame step moves it and the renderer draws it at a new place each time.
void BM_TableFrameWithCardInFlight(benchmark::State& state) {
    Table table(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    UI_Hand& hand = *table.widgets.m_UI_Hand;
    UI_Card& card = *hand.GetMyUICard(1);
    const engine::Vector2 from = hand.GetMyScreenPosition(1);
    const engine::Vector2 to = table.widgets.m_UI_Hand->GetOtherScreenPosition(2);
    int n = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(n++ % 26) / 25.0f;
        Utility::SetUIAtScreenPoint(card.rectTransform(), from + (to - from) * t);
        table.world.Step();
    }
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
}
BENCHMARK(BM_TableFrameWithCardInFlight)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

}  // namespace
