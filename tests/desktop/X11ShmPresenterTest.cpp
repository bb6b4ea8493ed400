#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "WindowOnDisplay.h"
#include "XvfbServer.h"
#include "platform/sdl/WindowPresenter.h"
#include "platform/sdl/X11ShmPresenter.h"

namespace {

using namespace std::chrono_literals;
using sdl::X11ShmPresenter;

// 0xRRGGBB pixels of a window: what the test drew into its surface, or what
// the display shows of it.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    bool operator==(const Picture&) const = default;
};

Picture OfSurface(SDL_Surface* surface) {
    Picture picture{surface->w, surface->h, {}};
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            picture.pixels.push_back(row[x] & 0xffffff);
    }
    return picture;
}

Picture OnDisplay(SDL_Window* window) {
    const engine::PixelImage shown = WindowOnDisplay(window);
    Picture picture{shown.width, shown.height, {}};
    for (std::size_t i = 0; i + 3 < shown.rgba.size(); i += 4)
        picture.pixels.push_back(static_cast<std::uint32_t>(shown.rgba[i]) << 16 |
                                 static_cast<std::uint32_t>(shown.rgba[i + 1]) << 8 | shown.rgba[i + 2]);
    return picture;
}

// Copies `part` of `from` over `to` (the parts of a partial present).
void CopyPart(const Picture& from, Picture& to, SDL_Rect part) {
    const SDL_Rect whole{0, 0, from.width, from.height};
    if (!SDL_IntersectRect(&part, &whole, &part)) return;
    for (int y = part.y; y < part.y + part.h; ++y)
        for (int x = part.x; x < part.x + part.w; ++x)
            to.pixels[static_cast<std::size_t>(y) * to.width + x] =
                from.pixels[static_cast<std::size_t>(y) * from.width + x];
}

// Paints a part of the surface with a colour of its own for `seed`, in
// stripes, so that a part put at the wrong place or from the wrong row shows.
void Paint(SDL_Surface* surface, SDL_Rect part, std::uint32_t seed) {
    for (int stripe = 0; stripe < part.h; stripe += 4) {
        SDL_Rect row{part.x, part.y + stripe, part.w, std::min(4, part.h - stripe)};
        const std::uint32_t colour =
            (seed * 2654435761u + static_cast<std::uint32_t>(stripe) * 40503u) & 0xffffff;
        SDL_FillRect(surface, &row, colour);
    }
}

// A window on a virtual display of its own (each test runs in a process of
// its own), drawn by SDL's software renderer into its surface.
class PresenterTest : public ::testing::Test {
protected:
    virtual std::vector<std::string> ServerOptions() const { return {}; }

    void SetUp() override {
        std::string error;
        if (!xvfb.Start("640x480x24", &error, ServerOptions()))
            GTEST_SKIP() << "No virtual display: " << error;
        ::setenv("DISPLAY", xvfb.display().c_str(), 1);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("presenter test", 0, 0, 200, 150, SDL_WINDOW_SHOWN);
        ASSERT_TRUE(window) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_TRUE(renderer) << SDL_GetError();
        WaitForSize(200, 150);
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Lets the window be mapped and sized, and its surface follow.
    void WaitForSize(int w, int h) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_Surface* s = SDL_GetWindowSurface(window);
            if (s && s->w == w && s->h == h && !OnDisplay(window).pixels.empty()) return;
            std::this_thread::sleep_for(10ms);
        }
        FAIL() << "the window did not come to " << w << "x" << h;
    }
    SDL_Surface* surface() { return SDL_GetWindowSurface(window); }

    XvfbServer xvfb;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

using X11ShmPresenterTest = PresenterTest;

// Whole presents, then partial ones: each part reaches the display where it
// was drawn, parts drawn but not presented do not, and parts reaching past
// the window's edges are cut there.
TEST_F(X11ShmPresenterTest, TheDisplayShowsThePartsPresentedAndKeepsTheRest) {
    std::string why;
    auto presenter = X11ShmPresenter::Open(window, &why);
    ASSERT_TRUE(presenter) << why;
    Paint(surface(), {0, 0, 200, 150}, 1);
    ASSERT_TRUE(presenter->Present(nullptr, 0));
    ASSERT_TRUE(presenter->Finish());
    Picture expected = OfSurface(surface());
    EXPECT_EQ(OnDisplay(window), expected);

    struct Step {
        std::vector<SDL_Rect> drawn;
        std::vector<SDL_Rect> presented;
    };
    const Step steps[] = {
        {{{10, 20, 30, 40}, {120, 90, 50, 40}}, {{10, 20, 30, 40}}},
        {{{-15, -10, 40, 30}, {180, 130, 60, 60}}, {{-15, -10, 40, 30}, {180, 130, 60, 60}}},
        {{{0, 75, 200, 1}, {199, 0, 1, 150}}, {{0, 75, 200, 1}, {199, 0, 1, 150}, {120, 90, 50, 40}}},
        {{{50, 50, 20, 20}}, {{300, 300, 10, 10}}},
    };
    std::uint32_t seed = 2;
    for (const Step& step : steps) {
        for (const SDL_Rect& part : step.drawn) {
            SDL_Rect clipped;
            const SDL_Rect whole{0, 0, 200, 150};
            if (SDL_IntersectRect(&part, &whole, &clipped)) Paint(surface(), clipped, seed++);
        }
        ASSERT_TRUE(presenter->Present(step.presented.data(), static_cast<int>(step.presented.size())));
        const Picture drawn = OfSurface(surface());
        for (const SDL_Rect& part : step.presented)
            CopyPart(drawn, expected, part);
        ASSERT_TRUE(presenter->Finish());
        EXPECT_EQ(OnDisplay(window), expected) << "after step " << seed;
    }
}

// Presents in a row, each of the parts it changed, faster than the server
// shows them: the display ends with the last frame.
TEST_F(X11ShmPresenterTest, PresentsInARowEndWithTheLastFrameOnTheDisplay) {
    std::string why;
    auto presenter = X11ShmPresenter::Open(window, &why);
    ASSERT_TRUE(presenter) << why;
    Paint(surface(), {0, 0, 200, 150}, 7);
    ASSERT_TRUE(presenter->Present(nullptr, 0));
    SDL_Rect last{0, 0, 24, 24};
    for (int i = 0; i < 60; ++i) {
        SDL_Rect next{(i * 13) % 176, (i * 7) % 126, 24, 24};
        Paint(surface(), last, 100 + static_cast<std::uint32_t>(i));
        Paint(surface(), next, 200 + static_cast<std::uint32_t>(i));
        const SDL_Rect parts[] = {last, next};
        ASSERT_TRUE(presenter->Present(parts, 2));
        last = next;
    }
    ASSERT_TRUE(presenter->Finish());
    EXPECT_EQ(OnDisplay(window), OfSurface(surface()));
}

// While the server reads nothing (another client holds it), as many
// presents go out at once as there are buffers; the next waits for the first
// buffer to come back rather than draw over what the server has still to
// read.
TEST_F(X11ShmPresenterTest, APresentWaitsOnlyWhenEveryBufferIsStillBeingRead) {
    std::string why;
    auto presenter = X11ShmPresenter::Open(window, &why);
    ASSERT_TRUE(presenter) << why;
    Paint(surface(), {0, 0, 200, 150}, 3);
    ASSERT_TRUE(presenter->Present(nullptr, 0));
    ASSERT_TRUE(presenter->Finish());

    xcb_connection_t* holder = xcb_connect(xvfb.display().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(holder));
    xcb_grab_server(holder);
    // Once the server answers, it serves only the holder.
    std::free(xcb_get_input_focus_reply(holder, xcb_get_input_focus(holder), nullptr));

    constexpr int kOut = X11ShmPresenter::kBuffers;
    std::atomic<int> presented{0};
    std::thread presenting([&] {
        for (int i = 0; i <= kOut; ++i) {
            SDL_Rect part{20 * i, 10 * i, 60, 60};
            Paint(surface(), part, 40 + static_cast<std::uint32_t>(i));
            if (!presenter->Present(&part, 1)) return;
            ++presented;
        }
    });
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (presented < kOut && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(presented, kOut) << "presents went out without the server, one a buffer";
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(presented, kOut) << "a present did not wait for a buffer";
    xcb_ungrab_server(holder);
    xcb_flush(holder);
    presenting.join();
    xcb_disconnect(holder);
    EXPECT_EQ(presented, kOut + 1);
    EXPECT_EQ(presenter->waits(), 1);
    ASSERT_TRUE(presenter->Finish());
    EXPECT_EQ(OnDisplay(window), OfSurface(surface()));
}

// A window resized between presents gets a new surface; the frames drawn
// into it reach the display whole and in parts.
TEST_F(X11ShmPresenterTest, AResizedWindowIsShownAtItsNewSize) {
    std::string why;
    auto presenter = X11ShmPresenter::Open(window, &why);
    ASSERT_TRUE(presenter) << why;
    Paint(surface(), {0, 0, 200, 150}, 5);
    ASSERT_TRUE(presenter->Present(nullptr, 0));
    for (auto [w, h] : {std::pair{320, 240}, std::pair{120, 90}}) {
        SDL_SetWindowSize(window, w, h);
        WaitForSize(w, h);
        Paint(surface(), {0, 0, w, h}, static_cast<std::uint32_t>(w));
        ASSERT_TRUE(presenter->Present(nullptr, 0));
        SDL_Rect part{w / 2, h / 2, w, h};
        Paint(surface(), part, static_cast<std::uint32_t>(h));
        ASSERT_TRUE(presenter->Present(&part, 1));
        ASSERT_TRUE(presenter->Finish());
        EXPECT_EQ(OnDisplay(window), OfSurface(surface())) << w << "x" << h;
    }
}

// The display going away (its server ended) loses the presenter: presents
// report it at once, waiting for nothing, and the program is not ended by
// the writes to the closed connection. The program's own connection is as
// lost, so this runs in a process of its own.
TEST_F(X11ShmPresenterTest, ALostDisplayIsReportedWithoutWaitingForIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string why;
            auto presenter = X11ShmPresenter::Open(window, &why);
            if (!presenter) std::_Exit(2);
            Paint(surface(), {0, 0, 200, 150}, 11);
            presenter->Present(nullptr, 0);
            xvfb.Stop();
            bool presented = false;
            for (int i = 0; i < 3; ++i)
                presented = presenter->Present(nullptr, 0) || presented;
            std::_Exit(presented || !presenter->lost() || presenter->Finish() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The loop's presenter for this window is the shared-memory one, and shows
// what the renderer drew.
TEST_F(X11ShmPresenterTest, TheWindowsPresenterSendsThroughSharedMemory) {
    auto presenter = sdl::WindowPresenter::ForWindow(window, renderer, true, false);
    EXPECT_STREQ(presenter->how(), "sent through shared memory without waiting for the display");
    SDL_SetRenderDrawColor(renderer, 0x20, 0x80, 0x40, 255);
    SDL_RenderClear(renderer);
    presenter->Present(nullptr, 0);
    presenter->Finish();
    const Picture shown = OnDisplay(window);
    ASSERT_FALSE(shown.pixels.empty());
    EXPECT_EQ(shown.pixels.front(), 0x208040u);
    EXPECT_EQ(shown, OfSurface(surface()));
}

// A display without shared memory (as a remote one is): the presenter does
// not start and says why, and the window is presented by SDL as before.
class NoSharedMemoryTest : public PresenterTest {
protected:
    std::vector<std::string> ServerOptions() const override { return {"-extension", "MIT-SHM"}; }
};

TEST_F(NoSharedMemoryTest, TheWindowIsPresentedBySdl) {
    std::string why;
    EXPECT_FALSE(X11ShmPresenter::Open(window, &why));
    EXPECT_NE(why.find("MIT-SHM"), std::string::npos) << why;
    auto presenter = sdl::WindowPresenter::ForWindow(window, renderer, true, false);
    EXPECT_STREQ(presenter->how(), "presented by SDL");
    SDL_SetRenderDrawColor(renderer, 0x90, 0x10, 0x30, 255);
    SDL_RenderClear(renderer);
    presenter->Present(nullptr, 0);
    SDL_Rect part{30, 40, 50, 20};
    Paint(surface(), part, 9);
    presenter->Present(&part, 1);
    presenter->Finish();
    EXPECT_EQ(OnDisplay(window), OfSurface(surface()));
}

// Another renderer than SDL's software one is always presented by SDL.
TEST_F(X11ShmPresenterTest, OnlyTheSoftwareRendererIsPresentedThroughSharedMemory) {
    auto presenter = sdl::WindowPresenter::ForWindow(window, renderer, false, false);
    EXPECT_STREQ(presenter->how(), "presented by SDL");
}

}  // namespace
