#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/FrameTimeStats.h"
#include "platform/sdl/SdlWindow.h"

struct SDL_Renderer;

namespace engine {
class World;
}

namespace sdl {

class SdlInput;
class SdlRenderer;
class SdlWindowFrameRenderer;
class SdlWindowTestHooks;
class SurfacePrefault;
class ThreadPriorityRaise;
class WindowPresenter;
class WindowStart;

// The desktop program's frame loop: one window, its renderer, and a world
// stepped once per displayed frame with the real elapsed time (capped, so a
// stall never jumps the game ahead), synchronised to the display where it
// can be and held to the target frame rate otherwise.
//
// Keys: Escape leaves the settings, rules and statistics screens through
// their own return button; F11 switches full screen.
class SdlWindowLoop {
public:
    struct Options {
        SdlWindow::Options window;
        std::filesystem::path assetFolder;
        // World steps per displayed frame (a faster game for scripted runs;
        // the match counts its movements in frames).
        int stepsPerFrame = 1;
        // Log when the title's first frame is on screen, and every ten
        // seconds how many frames were shown.
        bool verbose = false;
        // Called as soon as the window's renderer is made: from then on
        // opening the window sets no SDL hint and starts no SDL subsystem,
        // so another thread may start one (SdlAudioOpener::OpenOutput).
        std::function<void()> rendererMade;
    };
    static constexpr double kMaxFrameSeconds = 0.1;

    // Opens the window and its renderer; null with the reason in `error`.
    // `start`, when given, was made for the same asset folder before the
    // program's other threads began (see WindowStart); it must outlive the
    // call.
    static std::unique_ptr<SdlWindowLoop> Open(const Options& options, std::string* error,
                                               WindowStart* start = nullptr);
    ~SdlWindowLoop();
    SdlWindowLoop(const SdlWindowLoop&) = delete;
    SdlWindowLoop& operator=(const SdlWindowLoop&) = delete;

    // Gives the world this window's screen, renderer and real clock. Call
    // before the first scene is built, so that it is laid out for the window.
    void Attach(engine::World& world);
    // Runs frames until the window is closed.
    void Run(engine::World& world);
    // Asks Run to return after the current frame.
    void Quit() { m_running = false; }

    SdlWindow& window() { return *m_window; }
    SdlRenderer& renderer() { return *m_renderer; }
    bool vsync() const { return m_vsync; }
    // Returns once every frame presented is on the display (for reading the
    // display back).
    void FinishPresents();

private:
    SdlWindowLoop() = default;
    void UpdateGeometry(engine::World& world);
    void HandleEvents(engine::World& world);
    void HandleKey(engine::World& world, int key, bool repeat);
    // The parts of a frame's work, in seconds.
    struct FrameParts {
        double total = 0.0;
        double events = 0.0;
        double steps = 0.0;  // drawing included
        double drawing = 0.0;
        double presenting = 0.0;
        double sending = 0.0;  // of the presenting: the presenter's part
    };
    void AfterPresent(engine::World& world, const FrameParts& parts, bool presented);

    Options m_options;
    std::unique_ptr<SdlWindow> m_window;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    std::unique_ptr<SdlWindowFrameRenderer> m_frames;
    std::unique_ptr<SdlInput> m_input;
    std::unique_ptr<SdlWindowTestHooks> m_hooks;
    std::unique_ptr<SurfacePrefault> m_surfacePrefault;
    std::unique_ptr<WindowPresenter> m_presenter;
    std::unique_ptr<ThreadPriorityRaise> m_priority;
    bool m_vsync = false;
    bool m_running = false;
    bool m_shown = false;
    bool m_titleReported = false;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    // Frames shown since the last report (verbose).
    int m_reportFrames = 0;
    int m_reportDrawn = 0;
    double m_reportStart = -1.0;
    double m_longestFrame = 0.0;
    // The frames of the match scene, reported at the end with --verbose.
    FrameTimeStats m_matchFrames;
    FrameParts m_longestMatchFrame;
};

// Milliseconds since this process started (exec included), from the
// operating system's record of the start; -1 when unknown.
double MillisecondsSinceProcessStart();

}  // namespace sdl
