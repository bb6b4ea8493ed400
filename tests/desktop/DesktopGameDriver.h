#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A button of the running game as its layout file lists it, in window units.
struct LayoutButton {
    std::string path;
    float x = 0, y = 0, width = 0, height = 0;
    bool hit = false;  // nothing covers its centre
    float centerX() const { return x + width / 2; }
    float centerY() const { return y + height / 2; }
};

// An image drawn from a named sprite (a card's face, for one).
struct LayoutPicture {
    std::string path;
    std::string sprite;
    float x = 0, y = 0, width = 0, height = 0;
    float centerX() const { return x + width / 2; }
    float centerY() const { return y + height / 2; }
};

struct GameLayout {
    std::string scene;
    long long frame = 0;
    double sceneShownMs = 0;
    std::vector<LayoutButton> buttons;
    std::vector<LayoutPicture> pictures;
    // The first uncovered button whose path ends with `suffix`.
    const LayoutButton* Find(std::string_view suffix) const;
    // The first picture whose path ends with `suffix`.
    const LayoutPicture* Picture(std::string_view suffix) const;
};

// Drives the desktop program the way a person would: real pointer and key
// events through the X server (xdotool), at the places the program's layout
// file gives.
class DesktopGameDriver {
public:
    DesktopGameDriver(std::string display, std::filesystem::path layoutFile);

    std::optional<GameLayout> ReadLayout() const;
    // Polls the layout file until `done` holds; the last layout either way.
    std::optional<GameLayout> WaitFor(const std::function<bool(const GameLayout&)>& done,
                                      std::chrono::milliseconds timeout) const;
    // The first layout of `scene`, or nothing by the timeout.
    std::optional<GameLayout> WaitForScene(std::string_view scene, std::chrono::milliseconds timeout) const;
    // Clicks at a point of the window, 150 ms apart, until `scene` shows: a
    // tap anywhere that moves on once the screen takes taps. The last layout
    // either way.
    std::optional<GameLayout> ClickUntilScene(std::string_view scene, float x, float y,
                                              std::chrono::milliseconds timeout);

    // Finds the program's visible window.
    bool FindWindow(pid_t pid, std::chrono::milliseconds timeout);
    const std::string& window() const { return m_window; }

    // Left clicks at points of the window, `pauseMs` apart.
    bool Click(float x, float y);
    bool ClickAll(const std::vector<std::pair<float, float>>& points, int pauseMs);
    bool Click(const LayoutButton& button) { return Click(button.centerX(), button.centerY()); }
    bool Key(const std::string& key);

private:
    bool Xdotool(const std::vector<std::string>& args) const;

    std::string m_display;
    std::filesystem::path m_layoutFile;
    std::string m_window;
};
