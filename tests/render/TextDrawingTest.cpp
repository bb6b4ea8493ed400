/*
 * Draws small scenes of text through the SDL renderer and judges the pixels read back, by counting
 * those near a colour, by finding their centre, or by comparing whole images. The fixture's tests
 * change a Text, step the world so that it draws into the attached renderer, and then read the
 * frame. Boxes are given in canvas units and turned into screen pixels before anything is counted.
 * The last test stands apart from the fixture and draws one scene through a window renderer and an
 * offscreen one. In both, a renderer is detached from the world before it is destroyed.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <future>
#include <memory>

#include "engine/Engine.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindowFrameRenderer.h"
#include "platform/sdl/TextTextureCache.h"
#include "render/RenderTestScene.h"

namespace {

using namespace render_test;

const std::filesystem::path ASSETS = SPEED_ASSET_DIR;

// The renderer is declared after the world and so is destroyed first, which is why TearDown
// detaches it. When SetUp skips for want of fonts, canvas stays null, but the test body does not
// run either.
class TextDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetFixedStep(1.0 / 60);
        world.SetScreen(540, 960);
        world.SetRenderer(renderer.get());
        if (!renderer->fontsAvailable()) GTEST_SKIP() << "no font found through fontconfig";
        canvas = &AddCanvas("Canvas", engine::Color::White());
    }
    void TearDown() override { world.SetRenderer(nullptr); }

    // Each call advances the world by one fixed step, and that step does the drawing. Changes to a
    // Text show up only in a frame taken after them.
    engine::PixelImage Frame() {
        world.Step();
        return renderer->ReadPixels();
    }
    // Scales a canvas rectangle and shifts it by the canvas origin. At scale 0.5 and origin 0, the
    // box 90, 460, 900, 900 becomes 45, 230, 450, 450.
    engine::Rect OnScreen(float x, float y, float w, float h) const {
        float s = world.canvasScale();
        engine::Rect c = world.canvasRect();
        return {c.x + x * s, c.y + y * s, w * s, h * s};
    }
    // Centre of the pixels near a colour inside a screen rectangle, relative to
    // the rectangle (0..1 each way, y up); {-1, -1} when there are none.
    static engine::Vector2 Centroid(const engine::PixelImage& image, engine::Rect area, Rgba color) {
        double sx = 0;
        double sy = 0;
        int n = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
                if (Near(At(image, x, y), color, 60)) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        // Avoids dividing by zero, and the result cannot pass for a position: -1 * 3 is -3, which
        // matches no column or row in the anchor test.
        if (n == 0) return {-1, -1};
        return {static_cast<float>((sx / n - area.x) / area.width),
                static_cast<float>((sy / n - area.y) / area.height)};
    }

    engine::World world;
    std::unique_ptr<sdl::SdlRenderer> renderer = sdl::SdlRenderer::CreateOffscreen(ASSETS);
    engine::GameObject* canvas = nullptr;
};

TEST_F(TextDrawingTest, EachAnchorPlacesTheTextInItsPartOfTheBox) {
    using A = engine::TextAnchor;
    struct Case {
        A anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 bottom, 1 middle, 2 top
    };
    const Case cases[] = {{A::UpperLeft, 0, 2},  {A::UpperCenter, 1, 2},  {A::UpperRight, 2, 2},
                          {A::MiddleLeft, 0, 1}, {A::MiddleCenter, 1, 1}, {A::MiddleRight, 2, 1},
                          {A::LowerLeft, 0, 0},  {A::LowerCenter, 1, 0},  {A::LowerRight, 2, 0}};
    auto& text = AddText(*canvas, "Text", 90, 460, 900, 900, "角", 120);
    // One Text is realigned for each case, so a renderer that kept the old placement would fail
    // from the second case on. Multiplying by 3 and truncating names the third of the box: a
    // centre at 0.07 gives 0, at 0.5 gives 1 and at 0.93 gives 2. The glyph is small beside the
    // 900 unit box, so its centre stays well inside one third.
    for (const auto& c : cases) {
        text.alignment = c.anchor;
        auto frame = Frame();
        engine::Vector2 at = Centroid(frame, OnScreen(90, 460, 900, 900), {0, 0, 0, 255});
        EXPECT_EQ(static_cast<int>(at.x * 3), c.column) << static_cast<int>(c.anchor) << " x " << at.x;
        EXPECT_EQ(static_cast<int>(at.y * 3), c.row) << static_cast<int>(c.anchor) << " y " << at.y;
    }
}

TEST_F(TextDrawingTest, BestFitKeepsLongTextInsideItsBoxAndWithoutItTextOverflows) {
    const std::string longText =
        "中央の場札と数字が一つ違うカードを出せます。出せるカードがなくなったら、両者同時に山札から場札を出し"
        "ます。";
    // The fitted box spans y 1400 to 1520 and the spilling one 600 to 720. The strips checked for
    // stray ink start exactly at the fitted box's edges, and the lower one ends at 1200, so the
    // other text must not climb that far.
    auto& fitted = AddText(*canvas, "Fitted", 100, 1400, 400, 120, longText, 48);
    fitted.bestFit = true;
    auto& spilling = AddText(*canvas, "Spilling", 100, 600, 400, 120, longText, 48);
    spilling.bestFit = false;
    auto frame = Frame();
    const Rgba black{0, 0, 0, 255};
    EXPECT_GT(CountNear(frame, OnScreen(100, 1400, 400, 120), black), 100);
    EXPECT_EQ(CountNear(frame, OnScreen(0, 1520, 1080, 200), black), 0) << "above the fitted box";
    EXPECT_EQ(CountNear(frame, OnScreen(0, 1200, 1080, 200), black), 0) << "below the fitted box";
    EXPECT_GT(CountNear(frame, OnScreen(0, 720, 1080, 300), black), 100) << "above the spilling box";
}

TEST_F(TextDrawingTest, OutlinesSurroundTheLettersAndBoldLettersAreHeavier) {
    auto& plain = AddText(*canvas, "Plain", 100, 1400, 880, 200, "Ready 準備", 100);
    plain.bestFit = false;
    auto& bold = AddText(*canvas, "Bold", 100, 1100, 880, 200, "Ready 準備", 100);
    bold.bestFit = false;
    bold.bold = true;
    auto& outlined = AddText(*canvas, "Outlined", 100, 800, 880, 200, "Ready 準備", 100);
    outlined.bestFit = false;
    outlined.color = engine::Color::Yellow();
    outlined.outlineColor = engine::Color::Blue();
    outlined.outlineWidth = 4;
    auto frame = Frame();
    const Rgba black{0, 0, 0, 255};
    // The plain text is the yardstick for the other two, and its minimum of 500 pixels keeps the
    // ratios from passing on an almost empty picture. If it has 1000 black pixels, bold needs more
    // than 1100, and the yellow fill and the blue ring more than 500 each.
    int plainInk = CountNear(frame, OnScreen(100, 1400, 880, 200), black);
    int boldInk = CountNear(frame, OnScreen(100, 1100, 880, 200), black);
    EXPECT_GT(plainInk, 500);
    EXPECT_GT(boldInk, plainInk * 11 / 10);
    int fill = CountNear(frame, OnScreen(100, 800, 880, 200), ToRgba(engine::Color::Yellow()));
    int ring = CountNear(frame, OnScreen(100, 800, 880, 200), {0, 0, 255, 255});
    EXPECT_GT(fill, plainInk / 2);
    EXPECT_GT(ring, plainInk / 2);
}

// An outlined text fading in and out (its alpha alone changing) is painted
// once and drawn at each alpha exactly as a renderer of its own draws it.
TEST_F(TextDrawingTest, AnOutlinedTextFadingIsPaintedOnceAndDrawnAtEachAlpha) {
    engine::Text& label = AddText(*canvas, "Label", 100, 800, 880, 200, "ＣＯＭ初級", 60);
    label.bold = true;
    label.color = {1.0f, 0.8f, 0.2f, 1.0f};
    label.outlineWidth = 4;
    label.outlineColor = engine::Color::Black();
    Frame();
    // Taken after the first frame, so the initial painting is already counted and any later
    // increase means that a change of alpha caused a repaint.
    const std::uint64_t painted = renderer->textPaintCount();
    for (float alpha : {0.9f, 0.5f, 0.1f, 1.0f}) {
        label.color.a = alpha;
        const engine::PixelImage faded = Frame();
        EXPECT_EQ(renderer->textPaintCount(), painted) << "at alpha " << alpha;
        // This renderer has drawn nothing before, so its picture cannot come from an earlier
        // alpha. The comparison is exact, with no colour tolerance.
        auto own = sdl::SdlRenderer::CreateOffscreen(ASSETS);
        world.SetRenderer(own.get());
        world.Step();
        EXPECT_EQ(own->ReadPixels().rgba, faded.rgba) << "at alpha " << alpha;
        // Must come before the end of the loop body, where own is destroyed, and it also lets the
        // next Frame() draw into the renderer that it reads from.
        world.SetRenderer(renderer.get());
    }
}

// A window on SDL's dummy video driver, drawn with SDL's software renderer:
// the same pictures as offscreen, read back from the window's renderer, with
// its text cache made in place or ahead on another thread.
TEST(WindowRenderingTest, AWindowRendererDrawsTheSameFrameAsOffscreen) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL picks its video driver during this call, so the environment variable has to be set
    // beforehand.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("render test", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    SDL_Renderer* windowRenderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    // GTEST_SKIP returns from the test, so whatever was created up to here is released first.
    if (!windowRenderer) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no software renderer for a dummy window: " << SDL_GetError();
    }
    engine::PixelImage framedWays[2];
    engine::PixelImage offscreen;
    {
        // The world and the renderers live in this inner block so that they are gone before the
        // SDL renderer and the window are destroyed below.
        engine::World world;
        world.SetFixedStep(1.0 / 60);
        world.SetScreen(540, 960);
        auto& canvas = AddCanvas("Canvas", {0.1f, 0.4f, 0.2f, 1});
        AddBox(canvas, "Ace", 100, 1200, 240, 336, engine::Color::White(), "s01");
        auto& panel = AddBox(canvas, "Panel", 400, 1200, 400, 300, {0, 0, 0, 0.4f});
        panel.cornerRadius = 30;
        AddText(canvas, "Label", 100, 800, 880, 200, "日本語の<color=#FF0000FF>赤い</color>文字", 80);
        for (bool ahead : {false, true}) {
            // Both rounds use the same windowRenderer, which the test destroys itself, so the
            // object made here must not take ownership of it. In the second round get() waits for
            // the worker thread, so the cache is complete before it is handed over.
            auto renderer =
                ahead ? sdl::SdlRenderer::CreateForWindow(
                            windowRenderer, ASSETS,
                            std::async(std::launch::async, &sdl::SdlRenderer::MakeTextCache, ASSETS).get())
                      : sdl::SdlRenderer::CreateForWindow(windowRenderer, ASSETS);
            ASSERT_NE(renderer, nullptr);
            // Read back as the window loop reads a frame: every text painted,
            // though the frame's time for painting texts ran out.
            sdl::SdlWindowFrameRenderer frames(*renderer);
            frames.EnablePartialRedraw(*renderer);
            world.SetRenderer(&frames);
            world.Step();
            // The bool serves as the index: 0 holds the cache made in place, 1 the one made ahead.
            framedWays[ahead] = frames.ReadPixels();
            // Both frames and renderer end with this round, so the world has to let go of them
            // first.
            world.SetRenderer(nullptr);
        }
        auto renderer = sdl::SdlRenderer::CreateOffscreen(ASSETS);
        world.SetRenderer(renderer.get());
        world.Step();
        offscreen = renderer->ReadPixels();
        world.SetRenderer(nullptr);
    }
    EXPECT_EQ(sdl::SdlRenderer::CreateForWindow(nullptr, ASSETS), nullptr);
    SDL_DestroyRenderer(windowRenderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ::unsetenv("SDL_VIDEODRIVER");

    // The sizes are asserted first because the loops below index both images by fixed coordinates.
    for (const engine::PixelImage& framed : framedWays) {
        ASSERT_EQ(framed.width, 540);
        ASSERT_EQ(framed.height, 960);
        int different = 0;
        for (int y = 0; y < 960; y += 2)
            for (int x = 0; x < 540; x += 2)
                if (!Near(At(framed, x, y), At(offscreen, x, y), 3)) ++different;
        // Every second pixel each way makes 270 * 480 = 129600 samples, so fewer than 648 may
        // differ by more than the tolerance of 3.
        EXPECT_LT(different, 540 * 960 / 4 / 200) << "more than half a percent of the pixels differ";
        // The canvas colour 0.1, 0.4, 0.2 times 255 is 25.5, 102, 51. This catches a wrong
        // background even if both renderers agree on it.
        EXPECT_TRUE(Near(At(framed, 5, 5), {26, 102, 51, 255}, 1)) << Describe(At(framed, 5, 5));
    }
    EXPECT_EQ(framedWays[0].rgba, framedWays[1].rgba) << "the text cache made ahead draws the same";
}

}  // namespace
