#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace sdl {

class SdlInput;

// What the desktop program tells an automated player that drives it through
// the window system, switched on by environment variables:
//
// SPEED_TEST_LAYOUT_FILE=<file>: the file holds, as JSON, the active scene,
// the milliseconds from process start to that scene's first frame, and every
// interactable button with its rectangle in window units (origin top left),
//     {"scene": "Menu", "frame": 12, "scene_shown_ms": 231.5,
//      "window": {"width": 540, "height": 960},
//      "buttons": [{"path": "Canvas/SafeArea/Panel/Start", "x": 100, "y": 200,
//                   "width": 80, "height": 40, "hit": true}, ...]}
// "hit" is false for a button that something else covers. "pictures" lists
// every image drawn from a named sprite the same way, with "path" and
// "sprite" (what a person sees: the cards on the table). The file is
// replaced as a whole (never half written) whenever its content changes.
//
// SPEED_TEST_SCREENSHOT_DIR=<folder>: a PNG of the frame, "NN-<scene>.png",
// once each scene has been on screen for kSettleSeconds of game time, and
// "NN-<scene>-key.png" for every press of F12.
class SdlWindowTestHooks {
public:
    static constexpr double kSettleSeconds = 1.2;

    // Null when neither variable is set.
    static std::unique_ptr<SdlWindowTestHooks> FromEnvironment();
    SdlWindowTestHooks(std::filesystem::path layoutFile, std::filesystem::path screenshotFolder);

    // After each presented frame. `shownMs`: milliseconds since the process
    // started.
    void AfterFrame(engine::World& world, const SdlInput& geometry, int windowWidth, int windowHeight,
                    double shownMs);
    void ScreenshotKey(engine::World& world);

    // The layout text for the world as it stands.
    static std::string Layout(engine::World& world, const SdlInput& geometry, int windowWidth,
                              int windowHeight, std::uint64_t frame, double sceneShownMs);

private:
    void Shot(engine::World& world, const std::string& suffix);

    std::filesystem::path m_layoutFile;
    std::filesystem::path m_shotFolder;
    std::string m_scene;
    double m_sceneStart = 0.0;
    double m_sceneShownMs = 0.0;
    bool m_sceneShot = false;
    std::string m_lastLayout;
    int m_shots = 0;
};

}  // namespace sdl
