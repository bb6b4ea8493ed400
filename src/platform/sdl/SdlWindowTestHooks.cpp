#include "platform/sdl/SdlWindowTestHooks.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "platform/sdl/SavePng.h"
#include "platform/sdl/SdlInput.h"

namespace sdl {

namespace {

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* p = object.parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// Scene names are plain words; anything else becomes "_" in a file name.
std::string FileSafe(std::string_view text) {
    std::string out;
    for (char c : text)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
    return out.empty() ? "none" : out;
}

bool WriteWhole(const std::filesystem::path& file, const std::string& text) {
    auto temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

}  // namespace

std::unique_ptr<SdlWindowTestHooks> SdlWindowTestHooks::FromEnvironment() {
    const char* layout = std::getenv("SPEED_TEST_LAYOUT_FILE");
    const char* shots = std::getenv("SPEED_TEST_SCREENSHOT_DIR");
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
    nlohmann::json buttons = nlohmann::json::array();
    nlohmann::json pictures = nlohmann::json::array();
    auto box = [&](const engine::GameObject& object) {
        engine::Rect r = object.rect().WorldRect();
        engine::Vector2 topLeft = geometry.ToWindow({r.x, r.y + r.height});
        engine::Vector2 bottomRight = geometry.ToWindow({r.x + r.width, r.y});
        return nlohmann::json{{"x", topLeft.x},
                              {"y", topLeft.y},
                              {"width", bottomRight.x - topLeft.x},
                              {"height", bottomRight.y - topLeft.y}};
    };
    world.ForEachDrawn([&](const engine::GameObject& object) {
        if (auto* image = object.GetComponent<engine::Image>();
            image && image->enabled && !image->sprite.empty() && image->color.a > 0.0f) {
            nlohmann::json picture = box(object);
            picture["path"] = PathOf(object);
            picture["sprite"] = image->sprite;
            pictures.push_back(std::move(picture));
        }
        for (const auto& component : object.components()) {
            auto* handler = dynamic_cast<engine::PointerHandler*>(component.get());
            bool clickable = dynamic_cast<engine::Button*>(component.get()) ||
                             dynamic_cast<engine::Dropdown*>(component.get());
            if (!handler || !clickable) continue;
            if (!handler->AcceptsPointer()) continue;
            nlohmann::json button = box(object);
            button["path"] = PathOf(object);
            button["hit"] = world.HandlerAt(object.rect().WorldRect().center()) == handler;
            buttons.push_back(std::move(button));
        }
    });
    nlohmann::json layout = {
        {"scene", world.activeSceneName()}, {"frame", frame},
        {"scene_shown_ms", sceneShownMs},   {"window", {{"width", windowWidth}, {"height", windowHeight}}},
        {"buttons", std::move(buttons)},    {"pictures", std::move(pictures)}};
    return layout.dump(1);
}

void SdlWindowTestHooks::AfterFrame(engine::World& world, const SdlInput& geometry, int windowWidth,
                                    int windowHeight, double shownMs) {
    if (world.activeSceneName() != m_scene) {
        m_scene = world.activeSceneName();
        m_sceneStart = world.time();
        m_sceneShownMs = shownMs;
        m_sceneShot = false;
    }
    if (!m_shotFolder.empty() && !m_sceneShot && world.time() - m_sceneStart >= kSettleSeconds) {
        m_sceneShot = true;
        Shot(world, "");
    }
    if (m_layoutFile.empty()) return;
    // The frame number changes every frame; compare without it.
    std::string withoutFrame = Layout(world, geometry, windowWidth, windowHeight, 0, m_sceneShownMs);
    if (withoutFrame == m_lastLayout) return;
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
    std::snprintf(number, sizeof number, "%02d-", ++m_shots);
    auto file = m_shotFolder / (number + FileSafe(m_scene) + suffix + ".png");
    SavePng(image, file.string());
}

}  // namespace sdl
