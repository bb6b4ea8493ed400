// Plays one match of the desktop program in its window on a virtual display,
// the way a person would (pointer events at the places its layout file
// gives), and prints the run's figures as one JSON object: the frames of the
// match in a 540 x 960 window (software drawing, music on) and what the
// longest of them spent drawing and presenting, the program's
// peak memory, and the time to the title's first frame of a warm start.
//
// usage: desktop_match SPEED_BINARY [--time-scale N]
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/ChildProcess.h"
#include "desktop/DesktopGameDriver.h"
#include "desktop/HandTaps.h"
#include "desktop/XvfbServer.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The peak resident memory of a running process, in kB.
long PeakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

struct Run {
    fs::path folder;
    XvfbServer& xvfb;
    ChildProcess game;

    bool Start(const std::string& binary, const std::string& timeScale) {
        // The window at the size the figures are taken at, whatever the display.
        fs::create_directories(folder / "data");
        std::ofstream(folder / "data" / "window.json")
            << R"({"format": 1, "x": 100, "y": 80, "width": 540, "height": 960, "fullscreen": false})";
        // The first music track on (a new player starts with the music off).
        std::ofstream(folder / "data" / "prefs.json")
            << R"({"format": 1, "values": {"SD_User::BGM_ID": {"int": 0}}})";
        std::map<std::string, std::string> env = {
            {"DISPLAY", xvfb.display()},
            {"SPEED_TEST_LAYOUT_FILE", (folder / "layout.json").string()},
            {"SDL_AUDIODRIVER", "disk"},
            {"SDL_DISKAUDIOFILE", "/dev/null"}};
        started = std::chrono::steady_clock::now();
        return game.Start(
            {binary, "--data-dir", (folder / "data").string(), "--time-scale", timeScale, "--verbose"}, env,
            folder / "game.log");
    }
    // Milliseconds from just before the program was started to its title's
    // first frame on screen, from the steady clock the program logs (the
    // system keeps a process's own start to its 10 ms tick only).
    std::optional<double> TitleMilliseconds(const std::optional<double>& steadyShown) const {
        if (!steadyShown) return std::nullopt;
        return *steadyShown - std::chrono::duration<double, std::milli>(started.time_since_epoch()).count();
    }
    std::chrono::steady_clock::time_point started;
    std::string Log() const { return ReadFile(folder / "game.log"); }
};

// The first number after `label` in the log's last line that has it.
std::optional<double> LastFigure(const std::string& log, const std::string& pattern) {
    std::optional<double> figure;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator(); ++it)
        figure = std::stod((*it)[1].str());
    return figure;
}

int Fail(const std::string& what, const Run& run) {
    std::fprintf(stderr, "desktop_match: %s\n%s\n", what.c_str(), run.Log().c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: desktop_match SPEED_BINARY [--time-scale N]\n");
        return 2;
    }
    const std::string binary = argv[1];
    const std::string timeScale = argc >= 4 && std::string(argv[2]) == "--time-scale" ? argv[3] : "1";
    const fs::path folder = fs::temp_directory_path() / ("speed-desktop-match-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    XvfbServer xvfb;
    std::string error;
    if (!xvfb.Start("1080x1920x24", &error)) {
        std::fprintf(stderr, "desktop_match: no virtual display: %s\n", error.c_str());
        return 77;
    }

    // A first start warms the caches; the second is measured and plays.
    {
        Run warm{folder / "warm", xvfb, {}, {}};
        fs::create_directories(warm.folder);
        if (!warm.Start(binary, timeScale)) return Fail("the program did not start", warm);
        DesktopGameDriver driver(xvfb.display(), warm.folder / "layout.json");
        if (!driver.WaitForScene("Title", 20s)) return Fail("no title", warm);
        warm.game.Stop();
    }
    Run run{folder / "run", xvfb, {}, {}};
    fs::create_directories(run.folder);
    if (!run.Start(binary, timeScale)) return Fail("the program did not start", run);
    DesktopGameDriver driver(xvfb.display(), run.folder / "layout.json");
    if (!driver.FindWindow(run.game.pid(), 20s)) return Fail("no window", run);
    if (!driver.WaitForScene("Title", 20s)) return Fail("no title", run);
    auto menu = driver.ClickUntilScene("Menu", 270, 480, 20s);
    if (!menu) return Fail("no menu", run);
    menu = driver.WaitFor([](const GameLayout& l) { return l.Find("OneGameEasy") != nullptr; }, 10s);
    if (!menu || !driver.Click(*menu->Find("OneGameEasy"))) return Fail("no match button", run);
    if (!driver.WaitForScene("Main", 10s)) return Fail("no match", run);

    auto result = PlayMatchByHand(driver, 300s);
    if (!result || result->scene != "Result") return Fail("the match did not end", run);
    std::this_thread::sleep_for(2s);  // the result screen, the picture of the table shared
    const long peak = PeakKilobytes(run.game.pid());
    run.game.Signal(SIGTERM);
    run.game.Wait(30s);
    const std::string log = run.Log();
    const auto frames = LastFigure(log, "Match frames: ([0-9]+) frames");
    const auto longest = LastFigure(log, "Match frames: [0-9]+ frames, the longest ([0-9.]+) ms");
    const auto p99 = LastFigure(log, "99% within ([0-9.]+) ms");
    // A program that does not log the steady clock is timed from its own
    // start as the system counts it.
    auto title = run.TitleMilliseconds(LastFigure(log, "Title on screen .*\\(steady clock ([0-9.]+) ms\\)"));
    if (!title) title = LastFigure(log, "Title on screen ([0-9]+) ms");
    const auto drawing = LastFigure(log, "The longest match frame: .*\\(drawing ([0-9.]+) ms");
    const auto presenting = LastFigure(log, "The longest match frame: .*presenting ([0-9.]+) ms");
    nlohmann::ordered_json out;
    out["match_frames"] = frames ? *frames : -1;
    out["longest_frame_ms"] = longest ? *longest : -1;
    out["p99_frame_ms"] = p99 ? *p99 : -1;
    // What the longest frame spent drawing and presenting (-1: not told).
    out["longest_frame_drawing_ms"] = drawing ? *drawing : -1;
    out["longest_frame_presenting_ms"] = presenting ? *presenting : -1;
    out["peak_memory_mb"] = peak / 1024.0;
    out["title_first_frame_ms"] = title ? std::round(*title * 10.0) / 10.0 : -1;
    std::printf("%s\n", out.dump().c_str());
    xvfb.Stop();
    fs::remove_all(folder);
    return frames ? 0 : 1;
}
