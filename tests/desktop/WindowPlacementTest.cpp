/*
 * Tests where a desktop window opens and how its place is kept between runs. The geometry tests
 * call DefaultWindow and FitSavedWindow on made-up display areas, without opening a window. The
 * file tests save and load a WindowState in a folder of their own and drive the keeper frame by
 * frame, counting its writes. The last tests open real windows on an Xvfb display, which DISPLAY
 * must name before the window is opened, and are skipped when that server cannot start.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "XvfbServer.h"
#include "engine/Log.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WindowGeometry.h"
#include "platform/sdl/WindowStateFile.h"
#include "platform/sdl/WindowStateKeeper.h"

namespace {

using sdl::DisplayArea;
using sdl::WindowState;

// The title bar lies above w.y, so the top check subtracts it: with a bar of 40, a window at y =
// 120 needs a display that starts at 80 or higher up. Touching an edge counts as within.
bool Within(const WindowState& w, const DisplayArea& d, int titleBar) {
    return w.x >= d.x && w.y - titleBar >= d.y && w.x + w.width <= d.x + d.width &&
           w.y + w.height <= d.y + d.height;
}

TEST(WindowGeometryTest, ANewWindowIsTheLargestPortraitThatFitsBelowItsTitleBar) {
    struct Case {
        const char* name;
        DisplayArea usable;
    };
    const std::vector<Case> cases = {
        {"laptop 1366x768 with a panel", {0, 0, 1366, 736}},
        {"full HD", {0, 27, 1920, 1053}},
        {"portrait monitor", {0, 0, 1080, 1920}},
        {"second display to the right", {1920, 0, 2560, 1440}},
        {"tiny", {0, 0, 200, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowState w = sdl::DefaultWindow(c.usable, sdl::kTitleBarReserve);
        EXPECT_NEAR(static_cast<double>(w.width) / w.height, 9.0 / 16.0, 0.01);
        EXPECT_FALSE(w.fullscreen);
        // The 200x300 display is checked for shape and for not being full screen; a fit is
        // demanded from a width of 400 up.
        if (c.usable.width >= 400) {
            EXPECT_TRUE(Within(w, c.usable, sdl::kTitleBarReserve))
                << w.x << "," << w.y << " " << w.width << "x" << w.height;
            // As large as fits: a few pixels of margin, no more.
            EXPECT_TRUE(c.usable.height - sdl::kTitleBarReserve - w.height <= 40 ||
                        c.usable.width - w.width <= 40);
        }
    }
    const WindowState laptop = sdl::DefaultWindow({0, 0, 1366, 736}, sdl::kTitleBarReserve);
    EXPECT_LE(laptop.y + laptop.height, 736) << "the bottom button is not cut off";
}

TEST(WindowGeometryTest, ASavedWindowComesBackWhereItWasOrOntoADisplayWhenThatIsGone) {
    const std::vector<DisplayArea> one = {{0, 0, 1920, 1080}};
    // Already inside the display with its title bar: 300 + 600 = 900 is within 1920, 120 - 40 = 80
    // is not above the top, and 120 + 800 = 920 is within 1080. So it must come back unchanged.
    const WindowState left{300, 120, 600, 800, false};
    EXPECT_EQ(sdl::FitSavedWindow(left, one, 40), left);
    const WindowState full{300, 120, 600, 800, true};
    EXPECT_EQ(sdl::FitSavedWindow(full, one, 40), full);

    struct Case {
        const char* name;
        WindowState saved;
    };
    // Each breaks a different limit of the 1920x1080 display: 2500 lies past its right edge, -300
    // - 40 above its top, 100 + 4000 below its bottom, and -5000 left of it.
    const std::vector<Case> moved = {
        {"on a display that is gone", {2500, 200, 540, 960, false}},
        {"title bar above the screen", {100, -300, 540, 960, false}},
        {"taller than the screen", {100, 100, 540, 4000, false}},
        {"far off to the left", {-5000, 100, 540, 960, false}},
    };
    for (const Case& c : moved) {
        SCOPED_TRACE(c.name);
        const WindowState w = sdl::FitSavedWindow(c.saved, one, 40);
        EXPECT_TRUE(Within(w, one[0], 40)) << w.x << "," << w.y << " " << w.width << "x" << w.height;
        EXPECT_GE(w.width, sdl::kMinWindowWidth);
        EXPECT_GE(w.height, sdl::kMinWindowHeight);
    }
    // On the second of two displays it stays there.
    const std::vector<DisplayArea> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    // Ends at 2100 + 540 = 2640 of 3200 across and at 100 + 800 = 900 of 1024 down, so no move is
    // due.
    const WindowState second{2100, 100, 540, 800, false};
    EXPECT_EQ(sdl::FitSavedWindow(second, two, 40), second);
}

class WindowStateFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps tests in parallel processes apart; clearing the folder first drops
        // what an earlier process with the same id may have left.
        folder = std::filesystem::temp_directory_path() / ("speed_window_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next Load.
    void Write(const std::string& text) { std::ofstream(folder / sdl::WindowStateFile::FILE_NAME) << text; }
    std::filesystem::path folder;
};

TEST_F(WindowStateFileTest, KeepsPlaceSizeAndFullScreenAndIgnoresAFileItCannotRead) {
    sdl::WindowStateFile file(folder);
    EXPECT_FALSE(file.Load()) << "no file yet";
    const WindowState state{-40, 60, 700, 1000, true};
    ASSERT_TRUE(file.Save(state));
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(*file.Load(), state);

    // These cover text that is no JSON object, a format other than 1, a zero or huge width, a
    // fractional x, and a fullscreen value that is a number.
    for (const std::string bad :
         {"", "not json", "[1, 2]", R"({"format": 2, "x": 1, "y": 1, "width": 9, "height": 9})",
          R"({"format": 1, "x": 1, "y": 1, "width": 0, "height": 9})",
          R"({"format": 1, "x": 1.5, "y": 1, "width": 9, "height": 9})",
          R"({"format": 1, "x": 1, "y": 1, "width": 99999999, "height": 9})",
          R"({"format": 1, "x": 1, "y": 1, "width": 9, "height": 9, "fullscreen": 3})"}) {
        Write(bad);
        // A new capture for each text, so the single line expected belongs to this Load.
        engine::LogCapture log;
        EXPECT_FALSE(file.Load()) << bad;
        EXPECT_EQ(log.Lines().size(), 1u) << bad;
    }
}

TEST_F(WindowStateFileTest, TheKeeperWritesAPlaceOnceItHasHeldNotOnEveryFrameOfADrag) {
    sdl::WindowStateFile file(folder);
    sdl::WindowStateKeeper keeper(file, std::nullopt);
    WindowState state{100, 100, 540, 960, false};
    // x runs from 100 to 199 and differs in each frame, so no place holds long enough to be
    // written.
    for (int frame = 0; frame < 100; ++frame) {
        state.x = 100 + frame;  // dragged
        keeper.Frame(state);
    }
    EXPECT_EQ(keeper.writes(), 0);
    EXPECT_FALSE(file.Load());
    for (int frame = 0; frame < sdl::WindowStateKeeper::kSettleFrames; ++frame)
        keeper.Frame(state);
    EXPECT_EQ(keeper.writes(), 1);
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(*file.Load(), state);
    // Unchanged: nothing more is written, at closing neither.
    for (int frame = 0; frame < 100; ++frame)
        keeper.Frame(state);
    keeper.Close(state);
    EXPECT_EQ(keeper.writes(), 1);
    // A change in the last frames is written when the game closes.
    state.fullscreen = true;
    keeper.Frame(state);
    keeper.Close(state);
    EXPECT_EQ(keeper.writes(), 2);
    EXPECT_TRUE(file.Load()->fullscreen);
}

// A window opened on a virtual laptop screen.
TEST(SdlWindowPlacementTest, OpensPortraitWithinALaptopScreenAndWhereItWasLeft) {
    // Declared before the window, so it is destroyed after it and the display outlives the window.
    XvfbServer xvfb;
    std::string error;
    if (!xvfb.Start("1366x768x24", &error)) GTEST_SKIP() << "No virtual display: " << error;
    ::setenv("DISPLAY", xvfb.display().c_str(), 1);
    auto window = sdl::SdlWindow::Open({}, &error);
    ASSERT_TRUE(window) << error;
    const WindowState opened = window->State();
    EXPECT_FALSE(opened.fullscreen);
    EXPECT_LE(opened.height + sdl::kTitleBarReserve, 768);
    EXPECT_GT(opened.height, 600) << "as large as fits";
    EXPECT_NEAR(static_cast<double>(opened.width) / opened.height, 9.0 / 16.0, 0.01);
    window.reset();

    sdl::SdlWindow::Options options;
    // Lies wholly on the 1366x768 screen, as 200 + 400 = 600 and 90 + 650 = 740, so it should be
    // restored unmoved.
    options.saved = WindowState{200, 90, 400, 650, false};
    window = sdl::SdlWindow::Open(options, &error);
    ASSERT_TRUE(window) << error;
    const WindowState restored = window->State();
    EXPECT_EQ(restored.width, 400);
    EXPECT_EQ(restored.height, 650);
    // No window manager here moves it.
    EXPECT_EQ(restored.x, 200);
    EXPECT_EQ(restored.y, 90);
}

// Without a window manager nothing resizes the window for the full screen or
// back, while SDL takes the screen's size for the window's from then on.
TEST(SdlWindowPlacementTest, LeavingFullScreenGivesTheWindowItsOwnPlaceAndSizeBack) {
    XvfbServer xvfb;
    std::string error;
    if (!xvfb.Start("1366x768x24", &error)) GTEST_SKIP() << "No virtual display: " << error;
    ::setenv("DISPLAY", xvfb.display().c_str(), 1);
    sdl::SdlWindow::Options options;
    options.saved = WindowState{200, 90, 400, 650, false};
    auto window = sdl::SdlWindow::Open(options, &error);
    ASSERT_TRUE(window) << error;
    SDL_ShowWindow(window->handle());
    // The first toggle enters full screen and the second leaves it; pumping events lets SDL take
    // in what the X server has sent before the state is checked.
    for (bool full : {true, false}) {
        window->ToggleFullscreen();
        SDL_PumpEvents();
        EXPECT_EQ(window->fullscreen(), full);
    }
    const WindowState back = window->State();
    EXPECT_EQ(back.width, 400);
    EXPECT_EQ(back.height, 650);
    EXPECT_EQ(back.x, 200);
    EXPECT_EQ(back.y, 90);
    int width = 0, height = 0;
    window->GetSize(width, height);
    EXPECT_EQ(width, 400) << "what the frames are drawn for";
    EXPECT_EQ(height, 650);
}

}  // namespace
