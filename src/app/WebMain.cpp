// The browser's entry points: the page (web/host.js) calls _initialize, then
// speed_resize and speed_start, then speed_frame once per animation frame,
// and passes pointers, visibility and size changes as they come.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app/AppSetup.h"
#include "engine/KeyInput.h"
#include "engine/LayoutReport.h"
#include "engine/Log.h"
#include "engine/PauseRequest.h"
#include "engine/World.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebPreferenceStore.h"
#include "platform/web/WebRenderer.h"

#define SPEED_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

struct WebGame {
    std::unique_ptr<web::WebRenderer> renderer;
    std::unique_ptr<AppSetup> app;
    float pixelRatio = 1.0f;
    float offsetX = 0.0f;  // the canvas's place on the page, CSS pixels
    float offsetY = 0.0f;
    int width = 0;  // canvas pixels
    int height = 0;
    bool hidden = false;
    bool started = false;
    std::string sceneShown;
    double sceneShownMs = 0.0;  // since the page began loading
};

WebGame& Game() {
    static WebGame game;
    return game;
}

// Milliseconds since the page began loading (the page's monotonic clock).
double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

void SetUp() {
    WebGame& game = Game();
    AppSetup::Parts parts;
    // Every line reaches the page's console and its test log.
    parts.logSink = engine::Log::AddSink([](const engine::LogLine& line) {
        host_log_line(static_cast<int>(line.level), line.text.data(), line.text.size());
    });
    parts.platform = std::make_unique<web::WebPlatform>();
    parts.dataFolder = parts.platform->dataFolder();
    parts.platform->files().MakeFolder(parts.dataFolder);
    parts.audio = std::make_unique<web::WebAudioDevice>();
    parts.prefs = std::make_unique<web::WebPreferenceStore>();
    game.renderer = std::make_unique<web::WebRenderer>();
    game.app = AppSetup::Assemble(std::move(parts));
    game.app->world().SetRenderer(game.renderer.get());
}

void NoticeScene(WebGame& game) {
    const std::string& scene = game.app->world().activeSceneName();
    if (scene == game.sceneShown) return;
    game.sceneShown = scene;
    game.sceneShownMs = NowMs();
    host_scene_shown(scene.data(), scene.size());
}

}  // namespace

SPEED_EXPORT(speed_alloc) void* speed_alloc(std::size_t size) {
    return std::malloc(size);
}

SPEED_EXPORT(speed_free) void speed_free(void* block) {
    std::free(block);
}

// The canvas's pixel size and ratio to CSS pixels, the safe-area insets in
// canvas pixels, and where the canvas stands on the page (CSS pixels).
SPEED_EXPORT(speed_resize)
void speed_resize(int width, int height, float ratio, int left, int top, int right, int bottom, float offsetX,
                  float offsetY) {
    WebGame& game = Game();
    if (!game.app) SetUp();
    game.pixelRatio = ratio > 0.0f ? ratio : 1.0f;
    game.offsetX = offsetX;
    game.offsetY = offsetY;
    engine::World& world = game.app->world();
    // The part of the screen clear of notches and rounded corners, origin at
    // the bottom left; the table is fitted inside it. The world refuses sizes
    // it cannot lay out, and a safe area outside the screen (and says so once).
    const float x0 = static_cast<float>(std::max(0, left));
    const float y0 = static_cast<float>(std::max(0, bottom));
    world.SetScreen(width, height, 96.0f * game.pixelRatio,
                    {x0, y0, static_cast<float>(width - std::max(0, right)) - x0,
                     static_cast<float>(height - std::max(0, top)) - y0});
    game.width = world.screenWidth();
    game.height = world.screenHeight();
}

SPEED_EXPORT(speed_start) void speed_start() {
    WebGame& game = Game();
    if (!game.app) SetUp();
    if (game.started) return;
    game.started = true;
    game.app->Start();
}

// phase: 0 down, 1 move, 2 up; x and y in canvas pixels from the top left.
SPEED_EXPORT(speed_pointer) void speed_pointer(int id, int phase, float x, float y) {
    WebGame& game = Game();
    if (!game.started || phase < 0 || phase > 2 || id < 0) return;
    const engine::PointerPhase phases[] = {engine::PointerPhase::Down, engine::PointerPhase::Move,
                                           engine::PointerPhase::Up};
    game.app->world().PushPointer({id, phases[phase], {x, static_cast<float>(game.height) - y}});
}

// A turn of the wheel at a point (canvas pixels from the top left), in
// notches, away from the player positive.
SPEED_EXPORT(speed_scroll) void speed_scroll(float x, float y, float notches) {
    WebGame& game = Game();
    if (!game.started || !std::isfinite(notches) || notches == 0.0f) return;
    game.app->world().PushScroll({x, static_cast<float>(game.height) - y}, notches);
}

// The page numbers the letters, ";", the space bar, Escape and its back
// button in this order.
static_assert(static_cast<int>(engine::Key::Z) == 25 && static_cast<int>(engine::Key::Semicolon) == 26 &&
              static_cast<int>(engine::Key::Escape) == 28 && static_cast<int>(engine::Key::Back) == 29);

// A key the page numbers as engine::Key does; 1 when the game took it.
SPEED_EXPORT(speed_key) int speed_key(int key) {
    if (!Game().started || key < 0 || key >= static_cast<int>(engine::Key::NUM)) return 0;
    return engine::KeyInput::Press(static_cast<engine::Key>(key)) ? 1 : 0;
}

// One frame of `seconds` of real time; nothing while the page is hidden.
SPEED_EXPORT(speed_frame) void speed_frame(double seconds) {
    WebGame& game = Game();
    if (!game.started || game.hidden) return;
    game.app->world().Step(std::clamp(seconds, 0.0, 0.1));
    NoticeScene(game);
}

// Pictures the last frame would have drawn that were still loading.
SPEED_EXPORT(speed_pending_pictures) int speed_pending_pictures() {
    return Game().renderer ? Game().renderer->lastPendingPictures() : 0;
}

// Hidden: the game stands still and everything is saved; shown: it goes on
// where it was.
SPEED_EXPORT(speed_visibility) void speed_visibility(int hidden) {
    WebGame& game = Game();
    if (!game.app) return;
    const bool wasHidden = game.hidden;
    game.hidden = hidden != 0;
    if (!game.hidden) return;
    game.app->prefs().Save();
    // A match in progress pauses, and waits for the player when the page
    // shows again.
    if (!wasHidden && game.started) engine::PauseRequest::Raise();
}

SPEED_EXPORT(speed_save) void speed_save() {
    if (Game().app) Game().app->prefs().Save();
}

// The layout report of the screen as it stands (a heap block the page frees),
// in CSS pixels from the viewport's top left.
SPEED_EXPORT(speed_layout) char* speed_layout(std::uint32_t* length) {
    WebGame& game = Game();
    std::string text = "{}";
    if (game.app && game.started) {
        const float ratio = game.pixelRatio;
        const float height = static_cast<float>(game.height);
        text = engine::LayoutReport::Write(
            game.app->world(),
            [&](engine::Vector2 p) {
                return engine::Vector2{game.offsetX + p.x / ratio, game.offsetY + (height - p.y) / ratio};
            },
            static_cast<int>(static_cast<float>(game.width) / ratio),
            static_cast<int>(static_cast<float>(game.height) / ratio), game.app->world().frameCount(),
            game.sceneShownMs, game.hidden);
    }
    char* block = static_cast<char*>(std::malloc(text.size()));
    if (block) std::copy(text.begin(), text.end(), block);
    *length = block ? static_cast<std::uint32_t>(text.size()) : 0;
    return block;
}
