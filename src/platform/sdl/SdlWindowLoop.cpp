#include "platform/sdl/SdlWindowLoop.h"

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/GameObject.h"
#include "engine/KeyInput.h"
#include "engine/Log.h"
#include "engine/PauseRequest.h"
#include "engine/World.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlKeyMap.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindowFrameRenderer.h"
#include "platform/sdl/SdlWindowTestHooks.h"
#include "platform/sdl/SurfacePrefault.h"
#include "platform/sdl/TextTextureCache.h"
#include "platform/sdl/ThreadPriorityRaise.h"
#include "platform/sdl/WindowPresenter.h"
#include "platform/sdl/WindowStart.h"

namespace sdl {

namespace {

// The name OpenGL gives its renderer, for a renderer drawing with OpenGL.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// OpenGL drawn by the processor (no graphics hardware: virtual displays,
// virtual machines, remote sessions).
bool IsSoftwareGl(const std::string& glName) {
    for (const char* rasterizer : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SwiftShader"})
        if (glName.find(rasterizer) != std::string::npos) return true;
    return false;
}

// Whether the machine has a graphics device OpenGL could draw with: a DRM
// render node, the proprietary NVIDIA driver's device, or WSL's GPU.
bool HasGraphicsDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", ec) || std::filesystem::exists("/dev/dxg", ec);
}

// The graphics hardware where there is some. Without it, SDL's own software
// renderer drawing straight into the window costs a fraction of what OpenGL
// emulated on the processor does, in time and in memory. SDL_RENDER_DRIVER,
// when set, chooses instead.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool verbose) {
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    bool chosen = asked && *asked;
    SDL_Renderer* renderer = nullptr;
    if (chosen || HasGraphicsDevice()) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    } else if (verbose) {
        engine::Log::Info("No graphics device; drawing in software");
    }
    if (renderer && !chosen) {
        std::string glName = GlRendererName(renderer);
        if (IsSoftwareGl(glName)) {
            if (verbose)
                engine::Log::Info("No graphics hardware (OpenGL is " + glName + "); drawing in software");
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    // Drawn into the window's own pixels (SDL_HINT_FRAMEBUFFER_ACCELERATION).
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// When the process started, in milliseconds of the boot clock; nothing when
// the system does not tell.
std::optional<double> ProcessStartMilliseconds() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    // The command name (field 2) may hold spaces; the fields after it do not.
    auto close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // Field 3 is the state; the start time is field 22.
    for (int i = 3; i < 22; ++i)
        if (!(fields >> field)) return std::nullopt;
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return std::nullopt;
    long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0) return std::nullopt;
    return static_cast<double>(startTicks) * 1000.0 / static_cast<double>(ticksPerSecond);
}

}  // namespace

double MillisecondsSinceProcessStart() {
    // Asked after every frame: the start, which never changes, is read once.
    static const std::optional<double> startMs = ProcessStartMilliseconds();
    timespec now{};
    if (!startMs || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
    return nowMs - *startMs;
}

std::unique_ptr<SdlWindowLoop> SdlWindowLoop::Open(const Options& options, std::string* error,
                                                   WindowStart* start) {
    std::unique_ptr<SdlWindowLoop> loop(new SdlWindowLoop());
    loop->m_options = options;
    loop->m_options.stepsPerFrame = std::max(1, options.stepsPerFrame);
    // The fonts are found and unpacked on threads of their own while the
    // video system starts, which mostly waits for the display server.
    std::optional<WindowStart> ownStart;
    if (!start) start = &ownStart.emplace(options.assetFolder);
    loop->m_window = SdlWindow::Open(options.window, error);
    if (!loop->m_window) return nullptr;

    loop->m_sdlRenderer = CreateWindowRenderer(loop->m_window->handle(), options.verbose);
    if (!loop->m_sdlRenderer) {
        if (error) *error = std::string("no renderer for the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (options.rendererMade) options.rendererMade();
    loop->m_options.rendererMade = nullptr;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(loop->m_sdlRenderer, &info) == 0)
        loop->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    const bool software = info.name && std::string_view(info.name) == "software";
    // The software renderer draws into the window's surface, whose pages are
    // had while the first frame is got ready.
    if (software)
        loop->m_surfacePrefault =
            std::make_unique<SurfacePrefault>(SDL_GetWindowSurface(loop->m_window->handle()));
    loop->m_presenter =
        WindowPresenter::ForWindow(loop->m_window->handle(), loop->m_sdlRenderer, software, options.verbose);
    if (options.verbose)
        engine::Log::Info(
            std::string("Window drawn with the ") + (info.name ? info.name : "unknown") + " renderer" +
            (loop->m_vsync ? ", synchronised to the display" : ", frame rate held by the clock") +
            ", frames " + loop->m_presenter->how());

    loop->m_renderer =
        SdlRenderer::CreateForWindow(loop->m_sdlRenderer, options.assetFolder, start->TakeTextCache());
    if (!loop->m_renderer) {
        if (error) *error = "the window's renderer cannot draw the game";
        return nullptr;
    }
    loop->m_frames = std::make_unique<SdlWindowFrameRenderer>(*loop->m_renderer);
    // SDL's software renderer draws into the window's own pixels, which stay
    // as they are between presents: small changes need only be drawn again.
    if (software) loop->m_frames->EnablePartialRedraw(*loop->m_renderer);
    loop->m_input = std::make_unique<SdlInput>();
    loop->m_hooks = SdlWindowTestHooks::FromEnvironment();
    return loop;
}

SdlWindowLoop::~SdlWindowLoop() {
    m_priority.reset();
    m_presenter.reset();
    m_surfacePrefault.reset();
    m_frames.reset();
    m_renderer.reset();
    if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
    m_window.reset();
}

void SdlWindowLoop::FinishPresents() {
    m_presenter->Finish();
}

void SdlWindowLoop::Attach(engine::World& world) {
    world.SetFixedStep(0.0);
    world.SetRenderer(m_frames.get());
    UpdateGeometry(world);
}

void SdlWindowLoop::UpdateGeometry(engine::World& world) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    m_window->GetSize(ww, wh);
    if (SDL_GetRendererOutputSize(m_sdlRenderer, &pw, &ph) != 0 || pw <= 0 || ph <= 0) {
        pw = ww;
        ph = wh;
    }
    if (ww == m_windowWidth && wh == m_windowHeight && pw == m_pixelWidth && ph == m_pixelHeight) return;
    m_windowWidth = ww;
    m_windowHeight = wh;
    m_pixelWidth = pw;
    m_pixelHeight = ph;
    m_input->SetGeometry(ww, wh, pw, ph);
    // A desktop window has no insets: the whole window is safe, and the
    // portrait canvas stands letterboxed in it.
    world.SetScreen(pw, ph, m_window->dpi());
}

void SdlWindowLoop::HandleKey(engine::World& world, int key, bool repeat) {
    if (repeat) return;
    switch (key) {
        case SDLK_F11:
            m_window->ToggleFullscreen();
            return;
        case SDLK_F12:
            if (m_hooks) m_hooks->ScreenshotKey(world);
            return;
        default:
            return;
    }
}

void SdlWindowLoop::HandleEvents(engine::World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (m_input->Handle(e, world)) continue;
        switch (e.type) {
            case SDL_QUIT:
                m_running = false;
                break;
            case SDL_KEYDOWN:
                // The game's own keys first (cards, pause); what it leaves is the window's.
                if (e.key.repeat == 0)
                    if (auto key = KeyOfScancode(e.key.keysym.scancode); key && engine::KeyInput::Press(*key))
                        break;
                HandleKey(world, e.key.keysym.sym, e.key.repeat != 0);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_input->ReleaseAll(world);
                // Out of the player's sight: a match in progress pauses.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    engine::PauseRequest::Raise();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateGeometry(world);
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    m_frames->Invalidate();
                break;
            default:
                break;
        }
    }
    UpdateGeometry(world);
}

void SdlWindowLoop::AfterPresent(engine::World& world, const FrameParts& parts, bool presented) {
    const double frameSeconds = parts.total;
    double shownMs = MillisecondsSinceProcessStart();
    if (m_options.verbose) {
        constexpr double kReportSeconds = 10.0;
        double now = Seconds(0, SDL_GetPerformanceCounter());
        if (m_reportStart < 0) m_reportStart = now;
        ++m_reportFrames;
        if (presented) ++m_reportDrawn;
        m_longestFrame = std::max(m_longestFrame, frameSeconds);
        if (world.activeSceneName() == "Main") {
            m_matchFrames.Add(frameSeconds);
            if (frameSeconds > m_longestMatchFrame.total) m_longestMatchFrame = parts;
        }
        if (now - m_reportStart >= kReportSeconds) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "Frames: %d in the last %.1f s, %d of them drawn, the longest %.1f ms",
                          m_reportFrames, now - m_reportStart, m_reportDrawn, m_longestFrame * 1000.0);
            engine::Log::Info(line);
            m_reportStart = now;
            m_reportFrames = 0;
            m_reportDrawn = 0;
            m_longestFrame = 0.0;
        }
    }
    if (!m_titleReported && world.activeSceneName() == "Title") {
        m_titleReported = true;
        if (m_options.verbose) {
            // The process's start is known to the system's clock tick (10 ms)
            // only; the steady clock's reading lets a program that started
            // this one time it exactly.
            const double steadyMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
                    .count();
            char line[160];
            std::snprintf(line, sizeof line,
                          "Title on screen %d ms after the process started (steady clock %.3f ms)",
                          static_cast<int>(shownMs + 0.5), steadyMs);
            engine::Log::Info(line);
        }
        // A frame is a millisecond or two of work in every sixteen: on a busy
        // machine it should not queue behind work that can wait. Asked once
        // the title is on screen, off the frame.
        m_priority = std::make_unique<ThreadPriorityRaise>();
    }
    if (m_hooks) m_hooks->AfterFrame(world, *m_input, m_windowWidth, m_windowHeight, shownMs);
}

void SdlWindowLoop::Run(engine::World& world) {
    Attach(world);
    m_running = true;
    Uint64 last = SDL_GetPerformanceCounter();
    auto due = std::chrono::steady_clock::now();
    bool iconDue = false;
    while (m_running) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        HandleEvents(world);
        if (!m_running) break;
        const Uint64 stepsStart = SDL_GetPerformanceCounter();
        m_frames->ResetDrawTime();
        // The window opens on the whole title: until it is on screen, a frame
        // paints every text it draws, however long that takes, while the
        // picture worker makes its pictures.
        if (!m_titleReported) {
            m_renderer->PaintAllTextsInNextFrame();
            m_renderer->PrefetchPicturesInNextFrame();
        }
        double delta = std::clamp(Seconds(last, frameStart), 0.0, kMaxFrameSeconds);
        last = frameStart;
        for (int i = 0; i < m_options.stepsPerFrame; ++i) {
            m_frames->SetDrawing(i + 1 == m_options.stepsPerFrame);
            world.Step(delta);
        }
        // A frame that looks like the one on screen is not presented, unless
        // it was drawn anyway (read back by a screenshot).
        bool present = !m_frames->unchanged() || m_frames->fresh();
        const Uint64 presentStart = SDL_GetPerformanceCounter();
        const double stepDrawing = m_frames->drawSeconds();
        double sending = 0.0;
        if (present) {
            m_frames->DrawIfStale();
            const Uint64 sendStart = SDL_GetPerformanceCounter();
            // What was drawn again is all that needs to reach the screen.
            if (const std::vector<SDL_Rect>* parts = m_frames->changedParts(); parts && !parts->empty())
                m_presenter->Present(parts->data(), static_cast<int>(parts->size()));
            else
                m_presenter->Present(nullptr, 0);
            sending = Seconds(sendStart, SDL_GetPerformanceCounter());
            m_frames->Presented();
        }
        if (!m_shown) {
            // Shown once the first frame is drawn, so the window never flashes
            // an empty background.
            m_shown = true;
            SDL_ShowWindow(m_window->handle());
            iconDue = !m_options.window.iconPicture.empty();
        }
        const Uint64 frameEnd = SDL_GetPerformanceCounter();
        FrameParts parts;
        parts.total = Seconds(frameStart, frameEnd);
        parts.events = Seconds(frameStart, stepsStart);
        parts.steps = Seconds(stepsStart, presentStart);
        parts.drawing = stepDrawing;
        // A frame drawn only for presenting (after a read-back) counts its
        // drawing with the presenting.
        parts.presenting = Seconds(presentStart, frameEnd);
        parts.sending = sending;
        AfterPresent(world, parts, present);
        // The icon's picture is decoded and scaled once the first frame is on
        // screen, not before it.
        if (iconDue) {
            iconDue = false;
            m_window->SetIcon(m_options.window.iconPicture);
        }

        // Frames are due at a steady pace of the target rate. With the
        // display's synchronisation presenting has already waited, and the
        // clock only holds back displays faster than the target; a frame that
        // came late starts a new pace instead of hurrying the next ones.
        auto budget = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / std::max(1, world.targetFrameRate())));
        auto now = std::chrono::steady_clock::now();
        due += budget;
        if (due < now - budget) due = now;
        auto slack = m_vsync ? std::chrono::milliseconds(2) : std::chrono::milliseconds(0);
        if (now < due - slack) std::this_thread::sleep_until(due - slack);
    }
    if (m_options.verbose && m_matchFrames.count() > 0) {
        engine::Log::Info("Match frames: " + m_matchFrames.Summary());
        const FrameParts& p = m_longestMatchFrame;
        char line[260];
        std::snprintf(line, sizeof line,
                      "The longest match frame: %.2f ms: events %.2f ms, steps %.2f ms (drawing %.2f ms of "
                      "them), presenting %.2f ms (sending %.2f ms of it); %d presents waited for the display",
                      p.total * 1000.0, p.events * 1000.0, p.steps * 1000.0, p.drawing * 1000.0,
                      p.presenting * 1000.0, p.sending * 1000.0, m_presenter->waits());
        engine::Log::Info(line);
        if (m_priority)
            engine::Log::Info("Threads raised to a high priority: " + std::to_string(m_priority->raised()) +
                              ", refused: " + std::to_string(m_priority->refused()));
    }
}

}  // namespace sdl
