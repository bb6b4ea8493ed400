#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestScene.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindowFrameRenderer.h"

#include <filesystem>

namespace {

using namespace render_test;

const std::filesystem::path ASSETS = SPEED_ASSET_DIR;

// A frame that redraws only what changed must look exactly like the same
// frame drawn whole.
TEST(PartialRedrawTest, RedrawingTheChangedPartGivesTheWholeFrame) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("partial redraw test", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    SDL_Renderer* windowRenderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!windowRenderer) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no software renderer for a dummy window: " << SDL_GetError();
    }
    engine::PixelImage partial;
    engine::PixelImage whole;
    bool wasPartial = false;
    {
        engine::World world;
        world.SetFixedStep(1.0 / 60);
        world.SetScreen(540, 960);
        auto& canvas = AddCanvas("Canvas", {0.1f, 0.4f, 0.2f, 1});
        auto& card = AddBox(canvas, "Ace", 100, 1200, 240, 336, engine::Color::White(), "s01");
        AddBox(canvas, "Back", 500, 1200, 240, 336, engine::Color::White(), "z02");
        auto& prompt = AddText(canvas, "Prompt", 100, 300, 880, 160, "画面をタップしてください", 70);
        auto renderer = sdl::SdlRenderer::CreateForWindow(windowRenderer, ASSETS);
        ASSERT_NE(renderer, nullptr);
        sdl::SdlWindowFrameRenderer frames(*renderer);
        frames.EnablePartialRedraw(*renderer);
        world.SetRenderer(&frames);
        world.Step();
        EXPECT_FALSE(frames.partial());
        frames.Presented();

        // The prompt fades a little and the card moves: a small part changes.
        prompt.color.a = 0.5f;
        card.gameObject().rect().SetAnchoredPosition(card.gameObject().rect().anchoredPosition() +
                                                     engine::Vector2{40, 0});
        world.Step();
        wasPartial = frames.partial();
        partial = frames.ReadPixels();

        renderer->Render(world);
        whole = renderer->ReadPixels();
        world.SetRenderer(nullptr);
    }
    SDL_DestroyRenderer(windowRenderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    EXPECT_TRUE(wasPartial);
    ASSERT_EQ(partial.rgba.size(), whole.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole.rgba.size(); ++i)
        if (partial.rgba[i] != whole.rgba[i]) ++differing;
    EXPECT_EQ(differing, 0u);
}

std::size_t Differing(const engine::PixelImage& a, const engine::PixelImage& b) {
    if (a.rgba.size() != b.rgba.size()) return a.rgba.size() + b.rgba.size();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        if (a.rgba[i] != b.rgba[i]) ++differing;
    return differing;
}

// Cards appearing at more new sizes in one frame than the window resamples
// in a frame are drawn from a copy of another size at first, and exactly in
// the next frame, though nothing moved.
TEST(PartialRedrawTest, PicturesDrawnFromAnotherSizeAreDrawnExactlyInTheNextFrame) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("partial redraw test", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    SDL_Renderer* windowRenderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!windowRenderer) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no software renderer for a dummy window: " << SDL_GetError();
    }
    engine::PixelImage dealt, next, exact;
    bool nextDrawn = false, nextPartial = false, stillSkipped = false;
    {
        engine::World world;
        world.SetFixedStep(1.0 / 60);
        world.SetScreen(540, 960);
        auto& canvas = AddCanvas("Canvas", {0.1f, 0.4f, 0.2f, 1});
        AddBox(canvas, "Deck", 60, 1500, 240, 336, engine::Color::White(), "z02");
        auto renderer = sdl::SdlRenderer::CreateForWindow(windowRenderer, ASSETS);
        ASSERT_NE(renderer, nullptr);
        sdl::SdlWindowFrameRenderer frames(*renderer);
        frames.EnablePartialRedraw(*renderer);
        world.SetRenderer(&frames);
        world.Step();
        frames.Presented();

        // Five backs at five new sizes at once, two more than a frame resamples.
        const std::size_t dealtCount = sdl::SdlRenderer::kWindowResamplesPerFrame + 3;
        for (std::size_t i = 0; i < dealtCount; ++i) {
            const float w = 200.0f + 20.0f * static_cast<float>(i);
            AddBox(canvas, "Dealt", 40.0f + 190.0f * static_cast<float>(i % 5),
                   200.0f + 260.0f * static_cast<float>(i), w, w * 1.4f, engine::Color::White(), "z02");
        }
        world.Step();
        dealt = frames.ReadPixels();
        frames.Presented();

        world.Step();
        nextDrawn = !frames.unchanged();
        nextPartial = frames.partial();
        next = frames.ReadPixels();
        frames.Presented();
        world.Step();
        stillSkipped = frames.unchanged();

        renderer->Render(world);
        exact = renderer->ReadPixels();
        world.SetRenderer(nullptr);
    }
    SDL_DestroyRenderer(windowRenderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    EXPECT_GT(Differing(dealt, exact), 0u) << "the frame they appeared in was not exact";
    EXPECT_TRUE(nextDrawn);
    EXPECT_TRUE(nextPartial) << "only where the pictures were approximate";
    EXPECT_EQ(Differing(next, exact), 0u);
    EXPECT_TRUE(stillSkipped) << "once exact, a still frame is not drawn again";
}

}  // namespace
