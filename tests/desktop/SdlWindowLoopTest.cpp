#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "DesktopGameDriver.h"
#include "WindowOnDisplay.h"
#include "XvfbServer.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindowFrameRenderer.h"
#include "platform/sdl/SdlWindowLoop.h"
#include "screens/ScreenReturnKey.h"

namespace {

using namespace engine;
using namespace std::chrono_literals;
using sdl::SdlWindowLoop;

// Ends the loop after a while, so that a test that fails never hangs.
class Deadline : public Behaviour {
public:
    ENGINE_CLONEABLE(Deadline)
    SdlWindowLoop* loop = nullptr;
    double seconds = 10.0;
    int frames = 0;
    void Update() override {
        ++frames;
        if (Time::time() >= seconds) loop->Quit();
    }
};

// The window loop in this process on a virtual display, with events sent by
// xdotool from a second thread as a person's would arrive.
class SdlWindowLoopTest : public ::testing::Test {
protected:
    // One display for every test: the video system stays connected to it
    // for the life of the process.
    static void SetUpTestSuite() {
        xvfb = new XvfbServer();
        if (!xvfb->Start("1080x1920x24", &xvfbError)) return;
        ::setenv("DISPLAY", xvfb->display().c_str(), 1);
    }
    static void TearDownTestSuite() {
        delete xvfb;
        xvfb = nullptr;
    }
    void SetUp() override {
        if (xvfb->display().empty()) GTEST_SKIP() << "No virtual display: " << xvfbError;
        std::string error;
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        SdlWindowLoop::Options options;
        options.assetFolder = SPEED_ASSET_DIR;
        // The size the checks below are written for, as a window the user left.
        options.window.saved = sdl::WindowState{100, 100, 540, 960, false};
        loop = SdlWindowLoop::Open(options, &error);
        ASSERT_TRUE(loop) << error;
        loop->Attach(world);
        auto& clock = GameObject::Create("Clock");
        clock.DontDestroyOnLoad();
        deadline = &clock.AddComponent<Deadline>();
        deadline->loop = loop.get();
    }
    void TearDown() override {
        if (driverThread.joinable()) driverThread.join();
        loop.reset();
        ::unsetenv("SDL_AUDIODRIVER");
    }
    // A scene with a button in the lower half of the screen.
    GameObject& AddButton(const char* name, std::function<void()> onClick) {
        auto& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        auto& o = GameObject::Create(name, &canvas);
        o.rect().SetAnchoredPosition({0, -600});
        o.rect().SetSizeDelta({400, 300});
        o.AddComponent<Image>().color = {0.9f, 0.2f, 0.1f, 1};
        o.AddComponent<Button>().onClick.AddListener(std::move(onClick));
        return o;
    }
    // Runs `drive` in a second thread once the window is on screen.
    void Drive(std::function<void(DesktopGameDriver&)> drive) {
        driverThread = std::thread([this, drive] {
            DesktopGameDriver driver(xvfb->display(), "");
            if (driver.FindWindow(::getpid(), 10s)) {
                std::this_thread::sleep_for(200ms);
                drive(driver);
            } else {
                windowMissing = true;
            }
        });
    }

    static inline XvfbServer* xvfb = nullptr;
    static inline std::string xvfbError;
    World world;
    std::unique_ptr<SdlWindowLoop> loop;
    Deadline* deadline = nullptr;
    std::thread driverThread;
    std::atomic<bool> windowMissing{false};
};

TEST_F(SdlWindowLoopTest, ARealClickReachesTheButtonUnderIt) {
    bool clicked = false;
    AddButton("Press", [&] {
        clicked = true;
        loop->Quit();
    });
    // The button's centre: (0, -600) of 1080 × 1920 reference units, in a
    // 540 × 960 window.
    Drive([](DesktopGameDriver& d) { d.Click(270, 480 + 300); });
    loop->Run(world);
    EXPECT_FALSE(windowMissing);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(world.screenWidth(), 540);
    EXPECT_EQ(world.screenHeight(), 960);
}

TEST_F(SdlWindowLoopTest, RunsAtTheTargetFrameRateOnTheRealClock) {
    deadline->seconds = 1.0;
    AddButton("Idle", [] {});
    auto start = std::chrono::steady_clock::now();
    loop->Run(world);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(world.fixedStep(), 0.0);
    // Game time is real time (a busy machine makes frames longer, not the
    // game slower) ...
    EXPECT_NEAR(world.time(), wall, 0.25);
    // ... and the frames are held to the target rate, never faster.
    EXPECT_LE(deadline->frames, 66);
    EXPECT_GE(deadline->frames, 20);
}

TEST_F(SdlWindowLoopTest, ReadsBackTheFrameItDrew) {
    deadline->seconds = 0.5;
    AddButton("Red", [] {});
    PixelImage image;
    world.AddEndOfFrameHook([&] { image = world.renderer()->ReadPixels(); });
    loop->Run(world);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    // The button's centre, counted from the top row.
    std::size_t at = (static_cast<std::size_t>(780) * 540 + 270) * 4;
    EXPECT_GT(image.rgba[at], 200);
    EXPECT_LT(image.rgba[at + 1], 80);
}

// A frame paints only so many new texts and leaves the rest to the next
// ones; the window still opens on the whole title.
TEST_F(SdlWindowLoopTest, TheTitlesFirstFrameHasEveryText) {
    Scenes::Register("Title", [&](World&) {
        auto& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < 60; ++i) {
            auto& o = GameObject::Create(("Text" + std::to_string(i)).c_str(), &canvas);
            o.rect().SetAnchoredPosition({0, 900.0f - 30.0f * static_cast<float>(i)});
            o.rect().SetSizeDelta({1000, 60});
            auto& text = o.AddComponent<Text>();
            text.text = "タイトル " + std::to_string(i);
            text.fontSize = 20 + i;
        }
    });
    world.LoadSceneNow("Title");
    std::optional<bool> firstFrameLeftTexts;
    world.AddEndOfFrameHook([&] {
        if (firstFrameLeftTexts) return;
        firstFrameLeftTexts = loop->renderer().textsDeferred();
        loop->Quit();
    });
    loop->Run(world);
    ASSERT_TRUE(firstFrameLeftTexts.has_value());
    EXPECT_FALSE(*firstFrameLeftTexts);
}

TEST_F(SdlWindowLoopTest, EscapeLeavesASettingsScreenThroughItsReturnButton) {
    bool returned = false;
    Scenes::Register("Config", [&](World&) {
        AddButton("ReturnButton", [&] {
            returned = true;
            loop->Quit();
        });
    });
    world.LoadSceneNow("Config");
    const int returnKey = ScreenReturnKey::Install();
    Drive([](DesktopGameDriver& d) { d.Key("Escape"); });
    loop->Run(world);
    ScreenReturnKey::Uninstall(returnKey);
    EXPECT_FALSE(windowMissing);
    EXPECT_TRUE(returned);
}

TEST_F(SdlWindowLoopTest, EscapeDoesNothingOnOtherScreens) {
    bool pressed = false;
    deadline->seconds = 2.0;
    Scenes::Register("Menu", [&](World&) { AddButton("ReturnButton", [&] { pressed = true; }); });
    world.LoadSceneNow("Menu");
    const int returnKey = ScreenReturnKey::Install();
    Drive([](DesktopGameDriver& d) { d.Key("Escape"); });
    loop->Run(world);
    ScreenReturnKey::Uninstall(returnKey);
    EXPECT_FALSE(windowMissing);
    EXPECT_FALSE(pressed);
    EXPECT_EQ(world.activeSceneName(), "Menu");
}

TEST_F(SdlWindowLoopTest, ClosingTheWindowEndsTheLoop) {
    AddButton("Idle", [] {});
    Drive([](DesktopGameDriver& d) {
        ChildProcess::Run({"kill", "-TERM", std::to_string(::getpid())}, {});
        (void)d;
    });
    loop->Run(world);
    EXPECT_FALSE(windowMissing);
    EXPECT_LT(world.time(), deadline->seconds) << "the loop ended before its deadline";
}

}  // namespace

namespace {

TEST_F(SdlWindowLoopTest, F11FillsTheScreenAndLetterboxesTheTable) {
    AddButton("Idle", [] {});
    Drive([](DesktopGameDriver& d) { d.Key("F11"); });
    int widest = 0;
    world.AddEndOfFrameHook([&] {
        widest = std::max(widest, world.screenWidth());
        if (widest == 1080) loop->Quit();
    });
    loop->Run(world);
    EXPECT_FALSE(windowMissing);
    EXPECT_EQ(widest, 1080) << "the display is 1080 pixels wide";
    EXPECT_TRUE(loop->window().fullscreen());
}

}  // namespace

namespace {

// Moves a card a little every frame and, before it does, compares what the
// display shows with the frame drawn last.
class CardMover : public Behaviour {
public:
    ENGINE_CLONEABLE(CardMover)
    SdlWindowLoop* loop = nullptr;
    GameObject* card = nullptr;
    int frames = 0;
    int compared = 0;
    int partial = 0;
    int differing = 0;
    void Update() override {
        ++frames;
        // The window is shown after its first frame, and mapped a little later.
        if (frames > 10) {
            const PixelImage drawn = loop->renderer().ReadPixels();
            loop->FinishPresents();
            const PixelImage shown = WindowOnDisplay(loop->window().handle());
            ++compared;
            if (shown.rgba.size() != drawn.rgba.size() || shown.rgba.empty()) {
                ++differing;
            } else {
                for (std::size_t i = 0; i < shown.rgba.size(); i += 4)
                    if (shown.rgba[i] != drawn.rgba[i] || shown.rgba[i + 1] != drawn.rgba[i + 1] ||
                        shown.rgba[i + 2] != drawn.rgba[i + 2]) {
                        ++differing;
                        break;
                    }
            }
            if (auto* frames = dynamic_cast<const sdl::SdlWindowFrameRenderer*>(World::Current().renderer());
                frames && frames->partial())
                ++partial;
        }
        card->rect().SetAnchoredPosition(card->rect().anchoredPosition() + Vector2{6, 9});
        if (compared == 30) loop->Quit();
    }
};

// Only the parts a frame changed are sent to the display, yet the display
// shows each frame as it was drawn.
TEST_F(SdlWindowLoopTest, TheDisplayShowsEveryFrameThoughOnlyItsChangesAreSent) {
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<Image>().color = {0.1f, 0.4f, 0.2f, 1};
    auto& card = GameObject::Create("Card", &canvas);
    card.rect().SetAnchoredPosition({-300, -500});
    card.rect().SetSizeDelta({240, 336});
    card.AddComponent<Image>().sprite = "s01";
    auto& label = GameObject::Create("Label", &canvas);
    label.rect().SetAnchoredPosition({0, 600});
    label.rect().SetSizeDelta({800, 200});
    label.AddComponent<Text>().text = "スピード";
    auto& mover = canvas.AddComponent<CardMover>();
    mover.loop = loop.get();
    mover.card = &card;
    loop->Run(world);
    EXPECT_EQ(mover.compared, 30);
    EXPECT_GT(mover.partial, 20) << "the frames redrew only the card's part";
    EXPECT_EQ(mover.differing, 0) << "frames the display showed otherwise than drawn";
}

}  // namespace
