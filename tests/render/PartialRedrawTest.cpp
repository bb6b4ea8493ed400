#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "RenderTestScene.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindowFrameRenderer.h"

#include <filesystem>

namespace {

using namespace render_test;

const std::filesystem::path ASSETS = SPEED_ASSET_DIR;

// A software-drawn window of SDL's dummy video driver, as the desktop's.
class SoftwareWindow {
public:
    SoftwareWindow() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        m_window = SDL_CreateWindow("partial redraw test", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
        renderer = m_window ? SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    }
    ~SoftwareWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SoftwareWindow(const SoftwareWindow&) = delete;
    SoftwareWindow& operator=(const SoftwareWindow&) = delete;
    SDL_Renderer* renderer = nullptr;

private:
    SDL_Window* m_window = nullptr;
};

std::size_t Differing(const engine::PixelImage& a, const engine::PixelImage& b) {
    if (a.rgba.size() != b.rgba.size()) return a.rgba.size() + b.rgba.size();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        if (a.rgba[i] != b.rgba[i]) ++differing;
    return differing;
}

// A frame that redraws only what changed must look exactly like the same
// frame drawn whole.
TEST(PartialRedrawTest, RedrawingTheChangedPartGivesTheWholeFrame) {
    SoftwareWindow window;
    if (!window.renderer) GTEST_SKIP() << "no software renderer for a dummy window: " << SDL_GetError();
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
        auto renderer = sdl::SdlRenderer::CreateForWindow(window.renderer, ASSETS);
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

    EXPECT_TRUE(wasPartial);
    ASSERT_EQ(partial.rgba.size(), whole.rgba.size());
    EXPECT_EQ(Differing(partial, whole), 0u);
}

// Cards appearing at new sizes in a window are drawn from a copy of another
// size at first (their exact copies are made off the frame), and exactly in
// the next frame, though nothing moved; a frame read back (a screenshot) has
// them exactly at once.
TEST(PartialRedrawTest, PicturesDrawnFromAnotherSizeAreDrawnExactlyInTheNextFrame) {
    SoftwareWindow window;
    if (!window.renderer) GTEST_SKIP() << "no software renderer for a dummy window: " << SDL_GetError();
    engine::PixelImage next, exact, readBack, readBackExact;
    bool standIns = false, nextDrawn = false, nextPartial = false, stillSkipped = false;
    for (const bool read : {false, true}) {
        engine::World world;
        world.SetFixedStep(1.0 / 60);
        world.SetScreen(540, 960);
        auto& canvas = AddCanvas("Canvas", {0.1f, 0.4f, 0.2f, 1});
        AddBox(canvas, "Deck", 60, 1500, 240, 336, engine::Color::White(), "z02");
        auto renderer = sdl::SdlRenderer::CreateForWindow(window.renderer, ASSETS);
        ASSERT_NE(renderer, nullptr);
        sdl::SdlWindowFrameRenderer frames(*renderer);
        frames.EnablePartialRedraw(*renderer);
        world.SetRenderer(&frames);
        world.Step();
        frames.Presented();

        // Five backs at five new sizes at once.
        for (int i = 0; i < 5; ++i) {
            const float w = 200.0f + 20.0f * static_cast<float>(i);
            AddBox(canvas, "Dealt", 40.0f + 190.0f * static_cast<float>(i % 5),
                   200.0f + 260.0f * static_cast<float>(i), w, w * 1.4f, engine::Color::White(), "z02");
        }
        world.Step();
        if (read) {
            readBack = frames.ReadPixels();
            renderer->Render(world);
            readBackExact = renderer->ReadPixels();
            world.SetRenderer(nullptr);
            continue;
        }
        standIns = !renderer->approximateParts().empty();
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

    EXPECT_TRUE(standIns) << "the frame they appeared in drew them from another size";
    EXPECT_TRUE(nextDrawn);
    EXPECT_TRUE(nextPartial) << "only where the pictures were approximate";
    EXPECT_EQ(Differing(next, exact), 0u);
    EXPECT_TRUE(stillSkipped) << "once exact, a still frame is not drawn again";
    EXPECT_EQ(Differing(readBack, readBackExact), 0u);
}

// The texts a match's first frame brings, more than a frame paints: a
// window frame paints one piece of a new text here (the budget is a
// nanosecond), so the texts follow in the next frames, the one of two lines
// over two of them, each drawn exactly; a frame read back shows them all at
// once.
TEST(PartialRedrawTest, NewTextsBeyondAFramesPaintingTimeAreDrawnExactlyInTheNextFrames) {
    SoftwareWindow window;
    if (!window.renderer) GTEST_SKIP() << "no software renderer for a dummy window: " << SDL_GetError();
    const struct {
        const char* text;
        int size;
        bool bold;
        float outline;
    } texts[] = {
        {"26", 84, true, 6},
        {"READY", 200, true, 6},
        {"色を選んでください\n<size=46>あなたが出すカードの色</size>", 80, true, 6},
        {"<color=#FF8A8AFF>♥ 赤 ♦</color>", 48, true, 4},
        {"タップして次へ ▼", 36, false, 0},
    };
    const std::size_t count = std::size(texts);
    bool readBackExact = false;
    bool leftSome = false;
    std::size_t frames = 0;
    bool exactAtLast = false;
    for (bool readBack : {true, false}) {
        engine::World world;
        world.SetFixedStep(1.0 / 60);
        world.SetScreen(540, 960);
        auto& canvas = AddCanvas("Canvas", {0.1f, 0.4f, 0.2f, 1});
        auto renderer = sdl::SdlRenderer::CreateForWindow(window.renderer, ASSETS);
        ASSERT_NE(renderer, nullptr);
        if (!renderer->fontsAvailable()) GTEST_SKIP() << "no font found through fontconfig";
        renderer->SetTextPaintBudget(1e-9);
        sdl::SdlWindowFrameRenderer frameRenderer(*renderer);
        frameRenderer.EnablePartialRedraw(*renderer);
        world.SetRenderer(&frameRenderer);
        world.Step();
        frameRenderer.Presented();

        for (std::size_t i = 0; i < count; ++i) {
            engine::Text& t = AddText(canvas, "Text", 60, 1700.0f - 320.0f * static_cast<float>(i), 960, 260,
                                      texts[i].text, texts[i].size);
            t.bold = texts[i].bold;
            t.color = engine::Color::White();
            t.outlineWidth = texts[i].outline;
            t.outlineColor = engine::Color::Black();
        }
        world.Step();
        engine::PixelImage shown;
        if (readBack) {
            leftSome = renderer->textsDeferred();
            shown = frameRenderer.ReadPixels();
        } else {
            for (frames = 1; renderer->textsDeferred() && frames <= count; ++frames) {
                frameRenderer.Presented();
                world.Step();
            }
            shown = frameRenderer.ReadPixels();
        }
        frameRenderer.Presented();
        renderer->Render(world);
        const engine::PixelImage exact = renderer->ReadPixels();
        (readBack ? readBackExact : exactAtLast) = Differing(shown, exact) == 0;
        world.SetRenderer(nullptr);
    }

    EXPECT_TRUE(leftSome) << "a frame paints one new text";
    EXPECT_TRUE(readBackExact) << "a frame read back has every text";
    EXPECT_GT(frames, count) << "a line a frame";
    EXPECT_LE(frames, 2 * count);
    EXPECT_TRUE(exactAtLast);
}

// Cards dealt, taken away, brought to the front or hidden redraw only their
// parts of the window, and the frame comes out as if drawn whole.
TEST(PartialRedrawTest, ObjectsComingAndGoingRedrawOnlyTheirPart) {
    SoftwareWindow window;
    if (!window.renderer) GTEST_SKIP() << "no software renderer for a dummy window: " << SDL_GetError();
    engine::World world;
    world.SetFixedStep(1.0 / 60);
    world.SetScreen(540, 960);
    auto& canvas = AddCanvas("Canvas", {0.1f, 0.4f, 0.2f, 1});
    auto& under = AddBox(canvas, "Under", 100, 1200, 240, 336, engine::Color::White(), "s01");
    auto& over = AddBox(canvas, "Over", 200, 1250, 240, 336, engine::Color::White(), "h05");
    auto& far = AddBox(canvas, "Far", 700, 200, 240, 336, engine::Color::White(), "z01");
    auto renderer = sdl::SdlRenderer::CreateForWindow(window.renderer, ASSETS);
    ASSERT_NE(renderer, nullptr);
    sdl::SdlWindowFrameRenderer frames(*renderer);
    frames.EnablePartialRedraw(*renderer);
    world.SetRenderer(&frames);
    world.Step();
    frames.Presented();

    engine::GameObject* dealt = nullptr;
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a card dealt",
         [&] {
             dealt = &AddBox(canvas, "Dealt", 500, 900, 240, 336, engine::Color::White(), "d12").gameObject();
         }},
        {"the lower card brought to the front", [&] { under.gameObject().SetAsLastSibling(); }},
        {"a card hidden", [&] { far.gameObject().SetActive(false); }},
        {"a card shown again", [&] { far.gameObject().SetActive(true); }},
        {"a card taken away", [&] { engine::GameObject::Destroy(dealt); }},
        {"a card turned translucent", [&] { over.color.a = 0.5f; }},
    };
    for (const auto& [what, change] : changes) {
        change();
        world.Step();
        EXPECT_TRUE(frames.partial()) << what;
        ASSERT_NE(frames.changedParts(), nullptr) << what;
        const engine::PixelImage partial = frames.ReadPixels();
        frames.Presented();
        renderer->Render(world);
        EXPECT_EQ(Differing(partial, renderer->ReadPixels()), 0u) << what;
    }
    world.SetRenderer(nullptr);
}

// A still frame due to be shown again after a while is shown from the
// window's pixels as they are, without drawing.
TEST(PartialRedrawTest, AStillFrameIsShownAgainFromTheWindowsPixels) {
    SoftwareWindow window;
    if (!window.renderer) GTEST_SKIP() << "no software renderer for a dummy window: " << SDL_GetError();
    engine::World world;
    world.SetFixedStep(1.0 / 60);
    world.SetScreen(540, 960);
    auto& canvas = AddCanvas("Canvas", {0.1f, 0.4f, 0.2f, 1});
    AddBox(canvas, "Ace", 100, 1200, 240, 336, engine::Color::White(), "s01");
    AddText(canvas, "Prompt", 100, 300, 880, 160, "画面をタップしてください", 70);
    auto renderer = sdl::SdlRenderer::CreateForWindow(window.renderer, ASSETS);
    ASSERT_NE(renderer, nullptr);
    sdl::SdlWindowFrameRenderer frames(*renderer);
    frames.EnablePartialRedraw(*renderer);
    world.SetRenderer(&frames);
    world.Step();
    frames.Presented();
    const engine::PixelImage first = renderer->ReadPixels();
    for (int i = 0; i < sdl::SdlWindowFrameRenderer::kMaxSkippedFrames; ++i) {
        world.Step();
        ASSERT_TRUE(frames.unchanged());
    }
    world.Step();
    EXPECT_FALSE(frames.unchanged()) << "it is presented";
    EXPECT_TRUE(frames.reshown());
    EXPECT_EQ(frames.changedParts(), nullptr) << "the whole window is presented";
    EXPECT_EQ(Differing(frames.ReadPixels(), first), 0u);
    frames.Presented();
    world.Step();
    EXPECT_TRUE(frames.unchanged());
    world.SetRenderer(nullptr);
}

// Mean difference per channel inside a screen rectangle (window pixels,
// top-left origin), 0..255.
double MeanDifference(const engine::PixelImage& a, const engine::PixelImage& b, const SDL_Rect& area) {
    double sum = 0;
    long count = 0;
    for (int y = std::max(0, area.y); y < std::min(a.height, area.y + area.h); ++y)
        for (int x = std::max(0, area.x); x < std::min(a.width, area.x + area.w); ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4 + c;
                sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
                ++count;
            }
    return count ? sum / static_cast<double>(count) : 255.0;
}

// Cards drawn from a copy of another size (faded, mirrored, partly off the
// screen) look like the cards drawn exactly, where they are drawn.
TEST(PartialRedrawTest, APictureDrawnFromAnotherSizeLooksLikeItself) {
    SoftwareWindow window;
    if (!window.renderer) GTEST_SKIP() << "no software renderer for a dummy window: " << SDL_GetError();
    engine::World world;
    world.SetFixedStep(1.0 / 60);
    world.SetScreen(540, 960);
    auto& canvas = AddCanvas("Canvas", {0.1f, 0.4f, 0.2f, 1});
    auto renderer = sdl::SdlRenderer::CreateForWindow(window.renderer, ASSETS);
    ASSERT_NE(renderer, nullptr);
    sdl::SdlWindowFrameRenderer frames(*renderer);
    frames.EnablePartialRedraw(*renderer);
    world.SetRenderer(&frames);
    // Each card's picture is first made at one size, then dealt at others.
    const struct {
        const char* sprite;
        float x, y, alpha;
        bool mirrored;
    } cards[] = {
        {"s01", 60, 1400, 1.0f, false}, {"h12", 560, 1400, 0.5f, false}, {"c11", 60, 800, 0.8f, true},
        {"c13", 560, 800, 0.3f, false}, {"s05", 900, 150, 1.0f, false},  // its right part off the screen
    };
    std::vector<engine::Image*> dealt;
    for (const auto& c : cards)
        dealt.push_back(&AddBox(canvas, c.sprite, c.x, c.y, 240, 336, engine::Color::White(), c.sprite));
    world.Step();
    frames.Presented();
    for (std::size_t i = 0; i < dealt.size(); ++i) {
        engine::RectTransform& r = dealt[i]->rectTransform();
        r.SetSizeDelta({300, 420});
        dealt[i]->color.a = cards[i].alpha;
        if (cards[i].mirrored) {
            PivotAtCentre(dealt[i]->gameObject());
            r.SetLocalScale({-1, 1, 1});
        }
    }
    world.Step();
    // What the window shows: the frame renderer's read-back would draw them
    // exactly first, as a screenshot must.
    const engine::PixelImage standIns = renderer->ReadPixels();
    const std::vector<SDL_Rect> drawnFromAnotherSize = renderer->approximateParts();
    frames.Presented();
    // The next frames draw them exactly.
    for (int i = 0; i < 2; ++i) {
        world.Step();
        frames.Presented();
    }
    renderer->Render(world);
    const engine::PixelImage exact = renderer->ReadPixels();
    EXPECT_TRUE(renderer->approximateParts().empty());
    world.SetRenderer(nullptr);

    ASSERT_GE(drawnFromAnotherSize.size(), std::size(cards));
    for (const auto& part : drawnFromAnotherSize) {
        const double difference = MeanDifference(standIns, exact, part);
        EXPECT_GT(difference, 0.0) << "drawn exactly though from another size";
        // Unfiltered, a detailed court card differs by about 7, a plain one
        // by 2-3; mirrored the wrong way, the court card differs by 20.
        EXPECT_LT(difference, 12.0) << "at " << part.x << ", " << part.y;
    }
}

// A text shrinking frame by frame is drawn from a texture of a nearby size,
// painted again only when that size is far off; once its size holds, it is
// painted at that size and the window comes out as if drawn whole. A frame
// read back meanwhile shows it exactly. Offscreen every size is exact.
TEST(PartialRedrawTest, ATextChangingSizeIsDrawnExactlyOnceItsSizeHolds) {
    SoftwareWindow window;
    if (!window.renderer) GTEST_SKIP() << "no software renderer for a dummy window: " << SDL_GetError();
    for (bool offscreen : {false, true}) {
        engine::World world;
        world.SetFixedStep(1.0 / 60);
        world.SetScreen(540, 960);
        auto& canvas = AddCanvas("Canvas", {0.1f, 0.4f, 0.2f, 1});
        engine::Text& choice =
            AddText(canvas, "Choice", 240, 700, 600, 160, "<color=#FF8A8AFF>♥ 赤 ♦</color>", 96);
        choice.bold = true;
        choice.outlineWidth = 4;
        choice.outlineColor = engine::Color::Black();
        PivotAtCentre(choice.gameObject());
        auto renderer = offscreen ? sdl::SdlRenderer::CreateOffscreen(ASSETS)
                                  : sdl::SdlRenderer::CreateForWindow(window.renderer, ASSETS);
        ASSERT_NE(renderer, nullptr);
        if (!renderer->fontsAvailable()) GTEST_SKIP() << "no font found through fontconfig";
        sdl::SdlWindowFrameRenderer frames(*renderer);
        if (!offscreen) frames.EnablePartialRedraw(*renderer);
        world.SetRenderer(&frames);
        world.Step();
        frames.Presented();
        const std::uint64_t before = renderer->textPaintCount();

        // From full size to 0.42 of it, then it rests.
        constexpr int kMoving = 30;
        int approximate = 0;
        bool readBackExact = true;
        for (int i = 1; i <= kMoving; ++i) {
            const float s = 1.0f - 0.02f * static_cast<float>(i);
            choice.rectTransform().SetLocalScale({s, s, 1});
            world.Step();
            if (!renderer->approximateParts().empty()) ++approximate;
            if (i == kMoving / 2) {
                const engine::PixelImage shown = renderer->ReadPixels();
                const std::vector<SDL_Rect> parts = renderer->approximateParts();
                const engine::PixelImage readBack = frames.ReadPixels();
                // About 2-5 for this text, its letters unfiltered.
                EXPECT_EQ(parts.empty(), offscreen);
                for (const auto& part : parts)
                    EXPECT_LT(MeanDifference(shown, readBack, part), 8.0)
                        << "drawn from another size, it looks like itself";
                renderer->Render(world);
                readBackExact = Differing(readBack, renderer->ReadPixels()) == 0;
            }
            frames.Presented();
        }
        const std::uint64_t moving = renderer->textPaintCount() - before;
        for (int i = 0; i < 2; ++i) {
            world.Step();
            frames.Presented();
        }
        const std::uint64_t resting = renderer->textPaintCount() - before - moving;
        const engine::PixelImage shown = renderer->ReadPixels();
        renderer->Render(world);
        EXPECT_EQ(Differing(shown, renderer->ReadPixels()), 0u) << (offscreen ? "offscreen" : "window");
        world.SetRenderer(nullptr);

        if (offscreen) {
            EXPECT_EQ(approximate, 0);
            EXPECT_EQ(moving, static_cast<std::uint64_t>(kMoving)) << "each size painted";
        } else {
            EXPECT_GE(approximate, kMoving - 3) << "drawn from a nearby size while moving";
            EXPECT_LE(moving, 4u) << "painted again only where the nearest size is far off";
            EXPECT_EQ(resting, 1u) << "painted at its size once it holds";
            EXPECT_TRUE(readBackExact) << "a frame read back is exact";
        }
    }
}

// A frame that has painted a small text does not start a big one it has no
// time left for: that one is painted first thing in the next frame.
TEST(PartialRedrawTest, ATextForeseenToOverrunTheFramesPaintingTimeWaitsForTheNextFrame) {
    SoftwareWindow window;
    if (!window.renderer) GTEST_SKIP() << "no software renderer for a dummy window: " << SDL_GetError();
    engine::World world;
    world.SetFixedStep(1.0 / 60);
    world.SetScreen(540, 960);
    auto& canvas = AddCanvas("Canvas", {0.1f, 0.4f, 0.2f, 1});
    auto renderer = sdl::SdlRenderer::CreateForWindow(window.renderer, ASSETS);
    ASSERT_NE(renderer, nullptr);
    if (!renderer->fontsAvailable()) GTEST_SKIP() << "no font found through fontconfig";
    sdl::SdlWindowFrameRenderer frames(*renderer);
    frames.EnablePartialRedraw(*renderer);
    world.SetRenderer(&frames);
    world.Step();
    frames.Presented();

    for (auto [text, y, size] : {std::tuple{"26", 1600.0f, 84}, std::tuple{"READY", 900.0f, 200}}) {
        engine::Text& t = AddText(canvas, "Text", 40, y, 1000, 300, text, size);
        t.bold = true;
        t.color = engine::Color::White();
        t.outlineWidth = 6;
        t.outlineColor = engine::Color::Black();
    }
    world.Step();
    EXPECT_TRUE(renderer->textsDeferred());
    EXPECT_EQ(renderer->cachedTextCount(), 1u) << "the small one painted, the big one left";
    int more = 0;
    while (renderer->textsDeferred() && more < 4) {
        frames.Presented();
        world.Step();
        ++more;
    }
    EXPECT_EQ(more, 1) << "a frame always paints a piece";
    EXPECT_EQ(renderer->cachedTextCount(), 2u);
    const engine::PixelImage shown = frames.ReadPixels();
    frames.Presented();
    renderer->Render(world);
    EXPECT_EQ(Differing(shown, renderer->ReadPixels()), 0u);
    world.SetRenderer(nullptr);
}

// A name at rest on screen while only a moving card's part is redrawn stays
// painted for as long as it shows; once it is gone from the screen its
// texture is freed after a while of whole frames too.
TEST(PartialRedrawTest, ATextAtRestIsNotPaintedAgainAfterLongStretchesOfPartialFrames) {
    SoftwareWindow window;
    if (!window.renderer) GTEST_SKIP() << "no software renderer for a dummy window: " << SDL_GetError();
    engine::World world;
    world.SetFixedStep(1.0 / 60);
    world.SetScreen(540, 960);
    auto& canvas = AddCanvas("Canvas", {0.1f, 0.4f, 0.2f, 1});
    engine::Text& name = AddText(canvas, "Name", 60, 1700, 600, 120, "ＣＯＭ初級", 48);
    auto& card = AddBox(canvas, "Card", 100, 300, 240, 336, engine::Color::White());
    auto renderer = sdl::SdlRenderer::CreateForWindow(window.renderer, ASSETS);
    ASSERT_NE(renderer, nullptr);
    if (!renderer->fontsAvailable()) GTEST_SKIP() << "no font found through fontconfig";
    sdl::SdlWindowFrameRenderer frames(*renderer);
    frames.EnablePartialRedraw(*renderer);
    world.SetRenderer(&frames);
    auto step = [&](int count, bool whole) {
        for (int i = 0; i < count; ++i) {
            card.gameObject().rect().SetAnchoredPosition({100.0f + static_cast<float>(i % 40), 300.0f});
            if (whole) frames.Invalidate();
            world.Step();
            frames.Presented();
        }
    };
    step(1, true);
    const std::uint64_t painted = renderer->textPaintCount();
    step(400, false);
    EXPECT_TRUE(frames.partial());
    step(1, true);
    EXPECT_EQ(renderer->textPaintCount(), painted) << "painted again though it never left the screen";

    name.gameObject().SetActive(false);
    step(400, false);
    EXPECT_EQ(renderer->cachedTextCount(), 1u) << "partial frames alone do not tell that it left";
    step(3, true);
    EXPECT_EQ(renderer->cachedTextCount(), 0u);
    world.SetRenderer(nullptr);
}

}  // namespace
