#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/Commands.h"
#include "engine/NullAudioDevice.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlAudioOpener.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindowLoop.h"
#include "platform/sdl/VideoStartEnvironment.h"
#include "platform/sdl/WindowStart.h"
#include "platform/sdl/WindowStateFile.h"
#include "platform/sdl/WindowStateKeeper.h"

namespace {

constexpr int kMaxTimeScale = 16;

struct DesktopOptions {
    bool fullscreen = false;
    bool verbose = false;
    int timeScale = 1;
};

void PrintUsage() {
    std::fputs(
        "usage: speed [--data-dir DIR] [--fullscreen] [--seed N] [--time-scale N] [--verbose]\n"
        "  --data-dir DIR   keep the settings and records in DIR\n"
        "  --fullscreen     start in full screen (F11 switches)\n"
        "  --seed N         deal as the run with this seed did (the log names every run's seed)\n"
        "  --time-scale N   run the game N times as fast (1 to 16)\n"
        "  --verbose        write information lines to stderr\n"
        "Without a window: speed --autoplay [--headless] ..., speed --snapshot ..., speed sim ...\n",
        stderr);
}

// Reads the desktop program's own options; the data folder is AppSetup's.
// Nothing on a bad value (the reason printed).
std::optional<DesktopOptions> ParseOptions(const std::vector<std::string>& args) {
    DesktopOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--time-scale" || arg.rfind("--time-scale=", 0) == 0) {
            std::string value;
            if (arg == "--time-scale") {
                if (i + 1 >= args.size()) {
                    std::fputs("speed: --time-scale needs a number\n", stderr);
                    return std::nullopt;
                }
                value = args[++i];
            } else {
                value = arg.substr(std::string("--time-scale=").size());
            }
            std::size_t used = 0;
            int scale = 0;
            try {
                scale = std::stoi(value, &used);
            } catch (...) {
                used = 0;
            }
            if (used != value.size() || scale < 1 || scale > kMaxTimeScale) {
                std::fprintf(stderr, "speed: --time-scale takes a whole number from 1 to %d, not \"%s\"\n",
                             kMaxTimeScale, value.c_str());
                return std::nullopt;
            }
            options.timeScale = scale;
        } else if (arg == "--seed") {
            if (i + 1 >= args.size() || !AppSetup::ParseSeed(args[i + 1])) {
                std::fputs("speed: --seed takes a whole number from 0 to 2^53 - 1\n", stderr);
                return std::nullopt;
            }
            ++i;
        } else if (arg == "--data-dir") {
            if (i + 1 >= args.size()) {
                std::fputs("speed: --data-dir needs a folder\n", stderr);
                return std::nullopt;
            }
            ++i;
        } else if (arg.rfind("--data-dir=", 0) == 0) {
        } else {
            std::fprintf(stderr, "speed: unknown option \"%s\"\n", arg.c_str());
            PrintUsage();
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int RunDesktop(const std::vector<std::string>& args) {
    if (AppSetup::HasFlag(args, "--help") || AppSetup::HasFlag(args, "-h")) {
        PrintUsage();
        return 0;
    }
    std::optional<DesktopOptions> options = ParseOptions(args);
    if (!options) return 2;

    AppSetup::Options setup;
    setup.args = args;
    setup.platform = [](const std::filesystem::path& folder) {
        return std::make_unique<sdl::SdlPlatform>(folder);
    };
    // Replaced by the sound output below once the log reaches stderr, so that
    // a missing one is reported like every other warning.
    setup.audio = std::make_unique<engine::NullAudioDevice>();

    // Made before the font and sound threads start and kept until every
    // thread of this function is gone: the environment is read on all of them.
    sdl::VideoStartEnvironment videoEnvironment;

    // Declared in this order so that the game (and with it the world that
    // plays sounds and draws into the window) is taken down and saved first.
    std::unique_ptr<sdl::SdlWindowLoop> loop;
    std::unique_ptr<sdl::SdlAudioDevice> audio;
    std::string error;
    std::unique_ptr<AppSetup> app = AppSetup::Create(std::move(setup), &error);
    if (!app) {
        std::fprintf(stderr, "speed: %s\n", error.c_str());
        return 1;
    }

    // The window's start comes before the sound thread: loading the sound
    // libraries would hold back SDL's event system and the font threads.
    sdl::WindowStart windowStart(app->assetFolder());
    // The sound libraries load on a thread of its own while the window opens;
    // the world has the output before the first scene is built, so that the title's
    // music starts with the title as before.
    sdl::SdlAudioOpener audioOpener(app->assetFolder(), options->verbose);

    sdl::SdlWindowLoop::Options loopOptions;
    loopOptions.assetFolder = app->assetFolder();
    loopOptions.window.title = app->platform().productName();
    loopOptions.window.fullscreen = options->fullscreen;
    // The window opens where the user left it (a desktop file of its own).
    std::optional<sdl::WindowStateKeeper> windowKeeper;
    if (!app->dataFolder().empty()) {
        sdl::WindowStateFile windowFile(app->dataFolder());
        loopOptions.window.saved = windowFile.Load();
        windowKeeper.emplace(std::move(windowFile), loopOptions.window.saved);
    }
    if (!loopOptions.assetFolder.empty())
        loopOptions.window.iconPicture = loopOptions.assetFolder / "cards" / "s01.png";
    loopOptions.stepsPerFrame = options->timeScale;
    loopOptions.verbose = options->verbose;
    // The sound output opens while the window's presenting and the fonts are
    // got ready.
    loopOptions.rendererMade = [&audioOpener] { audioOpener.OpenOutput(); };
    loop = sdl::SdlWindowLoop::Open(loopOptions, &error, &windowStart);
    if (!loop) {
        std::fprintf(stderr, "speed: %s\n", error.c_str());
        return 1;
    }

    engine::World& world = app->world();
    // The output was asked for once the window's renderer was made (making
    // one adds SDL hints, and SDL's list of them has no lock); it is taken
    // before the first scene, whose music starts with it.
    audio = audioOpener.Take();
    if (audio) world.SetAudioDevice(audio.get());

    loop->Attach(world);
    int keeperHook = 0;
    if (windowKeeper)
        keeperHook = world.AddEndOfFrameHook([&] { windowKeeper->Frame(loop->window().State()); });
    app->Start();
    loop->Run(world);
    if (windowKeeper) {
        world.RemoveEndOfFrameHook(keeperHook);
        windowKeeper->Close(loop->window().State());
    }

    // Closing the window: the store is written before anything else goes.
    app->prefs().Save();
    app.reset();
    return 0;
}
