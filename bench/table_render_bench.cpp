// Drawing the match table with the software renderer: one full frame of the
// table at rest (both hands, both piles, panels with their texts) at the
// phone's 1080 x 1920 and at the desktop window's 540 x 960, offscreen and
// into a surface of the desktop window's own pixel format, the way the window
// draws it (whole frames, and the changed parts only).

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/sdl/AssetFolder.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindowFrameRenderer.h"
#include "platform/sdl/StandInPainter.h"
#include "table/MainSceneLayout.h"
#include "table/TableAtRest.h"
#include "table/UI_Card.h"
#include "table/UI_Hand.h"
#include "table/Utility.h"

namespace {

// What the table is drawn into: an offscreen frame of the renderer's own, or
// a surface in the format of an X11 window's (32-bit pixels without alpha)
// drawn by SDL's software renderer as the desktop window's is, whole frames
// or, through the window's frame renderer, only the parts that changed.
enum class Target { Offscreen, Window, WindowParts };

// A hidden window of SDL's dummy video driver, drawn by SDL's software
// renderer into its own pixels as the desktop window is (the same 32-bit
// format without alpha as an X11 window's).
struct WindowSurface {
    WindowSurface(int width, int height) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("table", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    }
    ~WindowSurface() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

struct Table {
    Table(int width, int height, Target target = Target::Offscreen) : audio(sdl::FindAssetFolder()) {
        world.SetFixedStep(1.0 / 60.0);
        world.SetAudioDevice(&audio);
        world.SetScreen(width, height);
        if (target == Target::Offscreen) {
            renderer = sdl::SdlRenderer::CreateOffscreen(sdl::FindAssetFolder());
        } else {
            window = std::make_unique<WindowSurface>(width, height);
            renderer = sdl::SdlRenderer::CreateForWindow(window->renderer, sdl::FindAssetFolder());
        }
        frames = std::make_unique<sdl::SdlWindowFrameRenderer>(*renderer);
        if (target == Target::WindowParts) frames->EnablePartialRedraw(*renderer);
        world.SetRenderer(frames.get());
        widgets = BuildMainSceneLayout(world);
        ShowTableAtRest(widgets);
        // The first frames load and scale the pictures and lay out the texts.
        for (int i = 0; i < 4; ++i)
            Step();
    }
    ~Table() { world.SetRenderer(nullptr); }

    // One frame of the window: stepped, drawn where it changed, shown.
    void Step() {
        world.Step();
        if (window) SDL_RenderPresent(window->renderer);
        frames->Presented();
    }

    HeadlessAudioDevice audio;
    engine::World world;
    std::unique_ptr<WindowSurface> window;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    std::unique_ptr<sdl::SdlWindowFrameRenderer> frames;
    MainSceneWidgets widgets;
};

std::string Label(const benchmark::State& state) {
    return std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
}

void BM_TableFrame(benchmark::State& state) {
    Table table(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        table.renderer->Render(table.world);
    state.SetLabel(Label(state));
}
BENCHMARK(BM_TableFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);

// The same whole frame drawn into the window's pixel format.
void BM_TableFrameInWindowFormat(benchmark::State& state) {
    Table table(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), Target::Window);
    for (auto _ : state)
        table.renderer->Render(table.world);
    state.SetLabel(Label(state));
}
BENCHMARK(BM_TableFrameInWindowFormat)->Args({540, 960})->Unit(benchmark::kMillisecond);

// A frame of play: a card flies between its slot and the right pile, so the
// frame step moves it and the renderer draws it at a new place each time:
// offscreen (whole frames), into the window's format as whole frames, and as
// the window draws it (the parts that changed).
void CardInFlight(benchmark::State& state, Target target) {
    Table table(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), target);
    UI_Hand& hand = *table.widgets.m_UI_Hand;
    UI_Card& card = *hand.GetMyUICard(1);
    const engine::Vector2 from = hand.GetMyScreenPosition(1);
    const engine::Vector2 to = table.widgets.m_UI_Hand->GetOtherScreenPosition(2);
    int n = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(n++ % 26) / 25.0f;
        Utility::SetUIAtScreenPoint(card.rectTransform(), from + (to - from) * t);
        table.Step();
    }
    state.SetLabel(Label(state));
}
void BM_TableFrameWithCardInFlight(benchmark::State& state) {
    CardInFlight(state, Target::Offscreen);
}
BENCHMARK(BM_TableFrameWithCardInFlight)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond);
void BM_WindowFrameWithCardInFlight(benchmark::State& state) {
    CardInFlight(state, Target::Window);
}
BENCHMARK(BM_WindowFrameWithCardInFlight)->Args({540, 960})->Unit(benchmark::kMillisecond);
void BM_WindowPartsWithCardInFlight(benchmark::State& state) {
    CardInFlight(state, Target::WindowParts);
}
BENCHMARK(BM_WindowPartsWithCardInFlight)->Args({540, 960})->Unit(benchmark::kMillisecond);

// Frames of a deal as the window draws them: every sixth frame a card comes
// off the deck, fading in and shrinking as it flies to a slot of the hand;
// the first cards dealt leave the table as new ones come, so that a few are
// always in flight. The cards' pictures change size every frame. The CPU time
// is the frame's; the real time also counts waiting for copies made on the
// sprite worker, which frames drawn back to back outpace (the window's come
// 16 ms apart).
void BM_WindowPartsWhileDealing(benchmark::State& state) {
    Table table(540, 960, Target::WindowParts);
    auto& layer = engine::GameObject::Create("Dealing");
    layer.AddComponent<engine::Canvas>().sortingOrder = 10;
    struct Flying {
        engine::GameObject* card;
        int age;
        engine::Vector2 to;
    };
    std::vector<Flying> flying;
    UI_Hand& hand = *table.widgets.m_UI_Hand;
    const char* faces[] = {"s01", "h05", "d09", "c12", "s13", "h02", "d04", "c07"};
    int frame = 0;
    for (auto _ : state) {
        if (frame % 6 == 0) {
            if (flying.size() >= 5) {
                engine::GameObject::Destroy(flying.front().card);
                flying.erase(flying.begin());
            }
            auto& card = engine::GameObject::Create("Card", &layer);
            card.rect().SetSizeDelta({300, 420});
            auto& image = card.AddComponent<engine::Image>();
            image.sprite = faces[(frame / 6) % 8];
            image.color.a = 0.0f;
            flying.push_back({&card, 0,
                              (frame / 6) % 2 ? hand.GetMyScreenPosition((frame / 12) % 4)
                                              : hand.GetOtherScreenPosition((frame / 12) % 4)});
        }
        const engine::Vector2 deck{270, 480};
        for (auto& f : flying) {
            const float t = std::min(1.0f, static_cast<float>(++f.age) / 30.0f);
            Utility::SetUIAtScreenPoint(f.card->rect(), deck + (f.to - deck) * t);
            f.card->rect().SetSizeDelta({300.0f - 60.0f * t, 420.0f - 84.0f * t});
            f.card->GetComponent<engine::Image>()->color.a = t;
        }
        ++frame;
        table.Step();
    }
}
BENCHMARK(BM_WindowPartsWhileDealing)->Unit(benchmark::kMillisecond);

// A card fading in while it shrinks (as when dealt), drawn from a copy of a
// nearby size into the window's surface: by SDL's software renderer (a
// filtered, faded copy), or as the window draws such a stand-in.
void FadedScaledCopy(benchmark::State& state, bool standIn) {
    WindowSurface window(540, 960);
    if (!window.renderer) {
        state.SkipWithError("no software-drawn window");
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window.window);
    SDL_Surface* card = SDL_CreateRGBSurfaceWithFormat(0, 137, 190, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(card, nullptr, 0xFFF4F0E8u);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(window.renderer, card);
    SDL_FreeSurface(card);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    sdl::StandInPainter painter;
    const SDL_Rect dst{100, 300, 143, 200};
    const SDL_Rect clip{0, 0, 540, 960};
    const SDL_Color fade{255, 255, 255, 128};
    for (auto _ : state) {
        if (standIn) {
            painter.Draw(window.renderer, target, texture, dst, clip, fade, SDL_FLIP_NONE);
        } else {
            SDL_SetTextureAlphaMod(texture, fade.a);
            SDL_RenderCopy(window.renderer, texture, nullptr, &dst);
            SDL_RenderFlush(window.renderer);
        }
    }
    painter.Clear();
    SDL_DestroyTexture(texture);
}
void BM_FadedScaledCopyBySdl(benchmark::State& state) {
    FadedScaledCopy(state, false);
}
BENCHMARK(BM_FadedScaledCopyBySdl)->Unit(benchmark::kMicrosecond);
void BM_FadedScaledCopyAsStandIn(benchmark::State& state) {
    FadedScaledCopy(state, true);
}
BENCHMARK(BM_FadedScaledCopyAsStandIn)->Unit(benchmark::kMicrosecond);

}  // namespace
