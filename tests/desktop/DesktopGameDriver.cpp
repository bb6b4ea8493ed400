/*
 * Polls a JSON layout file to learn what the program shows, and runs xdotool to send it pointer
 * and key events. ReadLayout parses one snapshot, and WaitFor repeats it until a condition holds;
 * the scene waits are built on that. FindWindow has to succeed before any click or key, since it
 * stores the window id those commands name. Clicks and keys all pass through Xdotool, which
 * reports only whether the command exited with 0.
 */
#include "DesktopGameDriver.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "ChildProcess.h"

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the unsigned subtraction would wrap for a suffix longer
    // than the text.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

const LayoutButton* GameLayout::Find(std::string_view suffix) const {
    for (const auto& b : buttons)
        if (b.hit && EndsWith(b.path, suffix)) return &b;
    return nullptr;
}

const LayoutPicture* GameLayout::Picture(std::string_view suffix) const {
    for (const auto& p : pictures)
        if (EndsWith(p.path, suffix)) return &p;
    return nullptr;
}

DesktopGameDriver::DesktopGameDriver(std::string display, std::filesystem::path layoutFile)
    : m_display(std::move(display)), m_layoutFile(std::move(layoutFile)) {}

std::optional<GameLayout> DesktopGameDriver::ReadLayout() const {
    std::ifstream in(m_layoutFile);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // Parsing with exceptions off turns an empty or half-written file into a discarded value, so a
    // polling caller simply tries again.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    GameLayout layout;
    layout.scene = json.value("scene", "");
    layout.frame = json.value("frame", 0LL);
    layout.sceneShownMs = json.value("scene_shown_ms", 0.0);
    // A missing list reads as an empty one, and missing fields take the defaults given; a field of
    // the wrong type still throws.
    for (const auto& b : json.value("buttons", nlohmann::json::array()))
        layout.buttons.push_back({b.value("path", ""), b.value("x", 0.0f), b.value("y", 0.0f),
                                  b.value("width", 0.0f), b.value("height", 0.0f), b.value("hit", false)});
    for (const auto& p : json.value("pictures", nlohmann::json::array()))
        layout.pictures.push_back({p.value("path", ""), p.value("sprite", ""), p.value("x", 0.0f),
                                   p.value("y", 0.0f), p.value("width", 0.0f), p.value("height", 0.0f)});
    return layout;
}

// Empty only if no layout could be read at all. After a timeout the result does not satisfy
// `done`, so callers must test it again.
std::optional<GameLayout> DesktopGameDriver::WaitFor(const std::function<bool(const GameLayout&)>& done,
                                                     std::chrono::milliseconds timeout) const {
    auto end = std::chrono::steady_clock::now() + timeout;
    std::optional<GameLayout> last;
    for (;;) {
        if (auto layout = ReadLayout()) {
            last = layout;
            if (done(*layout)) return last;
        }
        // The deadline is looked at only between calls of `done`, so a condition that clicks or
        // sleeps can overrun it.
        if (std::chrono::steady_clock::now() >= end) return last;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::optional<GameLayout> DesktopGameDriver::WaitForScene(std::string_view scene,
                                                          std::chrono::milliseconds timeout) const {
    auto layout = WaitFor([&](const GameLayout& l) { return l.scene == scene; }, timeout);
    // WaitFor hands back the last layout even on timeout; one of another scene is turned into
    // nothing here.
    if (layout && layout->scene != scene) return std::nullopt;
    return layout;
}

std::optional<GameLayout> DesktopGameDriver::ClickUntilScene(std::string_view scene, float x, float y,
                                                             std::chrono::milliseconds timeout) {
    return WaitFor(
        [&](const GameLayout& l) {
            if (l.scene == scene) return true;
            // The click's result is ignored, as the next round clicks again if the scene has not
            // changed.
            Click(x, y);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            return false;
        },
        timeout);
}

bool DesktopGameDriver::FindWindow(pid_t pid, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        auto found = ChildProcess::Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)},
                                       {{"DISPLAY", m_display}});
        std::istringstream lines(found.output);
        std::string id;
        // With several matching windows, the first line of the output wins. Until a search
        // succeeds, m_window keeps its former value.
        if (found.status == 0 && std::getline(lines, id) && !id.empty()) {
            m_window = id;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool DesktopGameDriver::Xdotool(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return ChildProcess::Run(argv, {{"DISPLAY", m_display}}).status == 0;
}

bool DesktopGameDriver::Click(float x, float y) {
    return ClickAll({{x, y}}, 0);
}

// Chains all clicks into one xdotool command, so no process is started per point. The point
// (270.9, 630) with a pause of 150 becomes "mousemove --window <id> 270 630 click 1 sleep
// 0.150000"; coordinates are truncated, and the pause follows the last click too. No points counts
// as success.
bool DesktopGameDriver::ClickAll(const std::vector<std::pair<float, float>>& points, int pauseMs) {
    std::vector<std::string> args;
    for (const auto& [x, y] : points) {
        args.insert(args.end(), {"mousemove", "--window", m_window, std::to_string(static_cast<int>(x)),
                                 std::to_string(static_cast<int>(y)), "click", "1"});
        if (pauseMs > 0) args.insert(args.end(), {"sleep", std::to_string(pauseMs / 1000.0)});
    }
    return args.empty() || Xdotool(args);
}

bool DesktopGameDriver::Key(const std::string& key) {
    // The key goes to whichever window has the focus, so the focus is set first in the same
    // command.
    return Xdotool({"windowfocus", m_window, "key", key});
}
