/*
 * Reports a running game to an outside player through files. AfterFrame notices a change of scene
 * first, because the settling time, the file names and the time written in the layout all hang on
 * it; then it takes the scene's one picture, and last rewrites the layout file if its text differs
 * from the one before. A path left empty turns its output off.
 */
#include "platform/sdl/SdlWindowTestHooks.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "engine/LayoutReport.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "platform/sdl/SavePng.h"
#include "platform/sdl/SdlInput.h"

namespace sdl {

namespace {

// Scene names are plain words; anything else becomes "_" in a file name.
std::string FileSafe(std::string_view text) {
    // "Main Menu/2" becomes "Main_Menu_2". The cast matters because isalnum is undefined for
    // negative char values.
    std::string out;
    for (char c : text)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
    return out.empty() ? "none" : out;
}

// Replaced whole but not synced to disk, unlike PosixFileSystem's writes: the
// layout changes whenever a card moves, and two syncs on such a frame would show
// in the frame times a run through the window measures.
bool WriteWhole(const std::filesystem::path& file, const std::string& text) {
    // The temporary file lies in the same folder, so the rename stays within one file system and a
    // reader sees the old text or the new.
    auto temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    // The inner block has closed the stream by now, so the rename moves a finished file.
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

}  // namespace

std::unique_ptr<SdlWindowTestHooks> SdlWindowTestHooks::FromEnvironment() {
    const char* layout = std::getenv("SPEED_TEST_LAYOUT_FILE");
    const char* shots = std::getenv("SPEED_TEST_SCREENSHOT_DIR");
    // A variable that is set but empty counts as not set.
    bool hasLayout = layout && *layout;
    bool hasShots = shots && *shots;
    if (!hasLayout && !hasShots) return nullptr;
    return std::make_unique<SdlWindowTestHooks>(hasLayout ? layout : "", hasShots ? shots : "");
}

SdlWindowTestHooks::SdlWindowTestHooks(std::filesystem::path layoutFile,
                                       std::filesystem::path screenshotFolder)
    : m_layoutFile(std::move(layoutFile)), m_shotFolder(std::move(screenshotFolder)) {
    if (!m_shotFolder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(m_shotFolder, ec);
    }
}

std::string SdlWindowTestHooks::Layout(engine::World& world, const SdlInput& geometry, int windowWidth,
                                       int windowHeight, std::uint64_t frame, double sceneShownMs) {
    return engine::LayoutReport::Write(
        world, [&](engine::Vector2 p) { return geometry.ToWindow(p); }, windowWidth, windowHeight, frame,
        sceneShownMs);
}

void SdlWindowTestHooks::AfterFrame(engine::World& world, const SdlInput& geometry, int windowWidth,
                                    int windowHeight, double shownMs) {
    if (world.activeSceneName() != m_scene) {
        m_scene = world.activeSceneName();
        m_sceneStart = world.time();
        // Kept for the whole scene: the layout text contains this time, and one that moved with
        // each frame would make every comparison below differ.
        m_sceneShownMs = shownMs;
        m_sceneShot = false;
    }
    if (!m_shotFolder.empty() && !m_sceneShot && world.time() - m_sceneStart >= kSettleSeconds) {
        // Marked before the attempt, so a picture that fails is not tried again on each later
        // frame.
        m_sceneShot = true;
        Shot(world, "");
    }
    if (m_layoutFile.empty()) return;
    // The frame number changes every frame; compare without it.
    std::string withoutFrame = Layout(world, geometry, windowWidth, windowHeight, 0, m_sceneShownMs);
    if (withoutFrame == m_lastLayout) return;
    // Remembered before writing, so a failed write warns once per change and not once per frame.
    m_lastLayout = std::move(withoutFrame);
    if (!WriteWhole(m_layoutFile,
                    Layout(world, geometry, windowWidth, windowHeight, world.frameCount(), m_sceneShownMs)))
        engine::Log::Warning("Test layout file cannot be written: " + m_layoutFile.string());
}

void SdlWindowTestHooks::ScreenshotKey(engine::World& world) {
    if (!m_shotFolder.empty()) Shot(world, "-key");
}

void SdlWindowTestHooks::Shot(engine::World& world, const std::string& suffix) {
    if (!world.renderer()) return;
    engine::PixelImage image = world.renderer()->ReadPixels();
    if (image.width <= 0 || image.height <= 0) return;
    char number[16];
    // The number rises only once pixels were read, and scene and key pictures share it:
    // "01-Menu.png", then "02-Menu-key.png".
    std::snprintf(number, sizeof number, "%02d-", ++m_shots);
    auto file = m_shotFolder / (number + FileSafe(m_scene) + suffix + ".png");
    SavePng(image, file.string());
}

}  // namespace sdl
