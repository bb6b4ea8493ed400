// speed --headless --snapshot FILE.png [--scene NAME] [--after SECONDS] [--size WxH]
//       [--safe-area LEFT,TOP,RIGHT,BOTTOM] [--seed N] [--data-dir DIR] [--verbose]
//
// Builds a scene on a screen of the given shape, runs it for the given game
// time on the fixed 1/60 s clock, draws the last frame offscreen and writes it
// as a PNG. The scene "Main" (the default) is the real match against the
// computer from its start: the deal, the colour choice (black, by a tap on its
// button a second after it is offered), the first Ready and play.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/Commands.h"
#include "app/SceneRegistry.h"
#include "app/ScreenShapeOption.h"
#include "cards/Defines.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/ScreenBounds.h"
#include "engine/World.h"
#include "platform/sdl/SavePng.h"
#include "platform/sdl/SdlRenderer.h"
#include "screens/VariableManager.h"
#include "table/MainSceneLayout.h"
#include "table/UI_SelectSide.h"

namespace {

constexpr const char* kTableScene = "Main";
constexpr double kFrameSeconds = 1.0 / 60.0;
// A snapshot is of a moment of play, not of a long run.
constexpr double kMaxAfterSeconds = 3600.0;

struct SnapshotOptions {
    std::string file;
    std::string scene = kTableScene;
    double after = 0.0;
    int width = 1080;
    int height = 1920;
    std::optional<ScreenInsets> insets;
};

void PrintUsage() {
    std::fputs(
        "usage: speed --headless --snapshot FILE.png [--scene NAME] [--after SECONDS] [--size WxH]\n"
        "       [--safe-area LEFT,TOP,RIGHT,BOTTOM] [--seed N] [--data-dir DIR] [--verbose]\n"
        "  --snapshot FILE   write the frame as a PNG picture to FILE\n"
        "  --scene NAME      the scene to show (default Main: a match from its start)\n"
        "  --after SECONDS   game time to run before the frame is taken (default 0)\n"
        "  --size WxH        the screen in pixels (default 1080x1920)\n"
        "  --safe-area L,T,R,B  insets of the safe area from each edge, in pixels\n"
        "  --seed N          deal as the run with this seed did (the log names every run's seed)\n"
        "  --data-dir DIR    read and keep the settings and records in DIR\n"
        "  --verbose         write information lines to stderr\n",
        stderr);
}

// The value of "--name VALUE" or "--name=VALUE" at args[i]; i moves past it.
// Nothing when args[i] is not this option, or when its value is missing
// (then `missing` is set).
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       const std::string& name, bool& missing) {
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 >= args.size()) {
            missing = true;
            return std::nullopt;
        }
        return args[++i];
    }
    if (arg.rfind(name + "=", 0) == 0) return arg.substr(name.size() + 1);
    return std::nullopt;
}

std::optional<double> ParseSeconds(const std::string& text) {
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (...) {
        return std::nullopt;
    }
    if (used != text.size() || !std::isfinite(value) || value < 0.0 || value > kMaxAfterSeconds)
        return std::nullopt;
    return value;
}

std::optional<SnapshotOptions> ParseOptions(const std::vector<std::string>& args) {
    SnapshotOptions options;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool missing = false;
        if (arg == "--headless" || arg == "--verbose") continue;
        if (arg == "--seed") {
            // Read by AppSetup, in this form only.
            if (i + 1 >= args.size() || !AppSetup::ParseSeed(args[i + 1])) {
                std::fprintf(stderr, "speed: --seed takes a whole number below 2^53, not \"%s\"\n",
                             i + 1 < args.size() ? args[i + 1].c_str() : "");
                return std::nullopt;
            }
            ++i;
            continue;
        }
        if (auto v = OptionValue(args, i, "--snapshot", missing)) {
            options.file = *v;
            haveFile = !v->empty();
        } else if (auto s = OptionValue(args, i, "--scene", missing)) {
            options.scene = *s;
        } else if (auto a = OptionValue(args, i, "--after", missing)) {
            auto seconds = ParseSeconds(*a);
            if (!seconds) {
                std::fprintf(stderr, "speed: --after takes seconds from 0 to %g, not \"%s\"\n",
                             kMaxAfterSeconds, a->c_str());
                return std::nullopt;
            }
            options.after = *seconds;
        } else if (auto z = OptionValue(args, i, "--size", missing)) {
            auto size = ParseScreenSize(*z);
            if (!size) {
                std::fprintf(stderr, "speed: --size takes WIDTHxHEIGHT in pixels (1 to %d), not \"%s\"\n",
                             engine::kMaxScreenSide, z->c_str());
                return std::nullopt;
            }
            options.width = size->first;
            options.height = size->second;
        } else if (auto e = OptionValue(args, i, "--safe-area", missing)) {
            options.insets = ParseInsets(*e);
            if (!options.insets) {
                std::fprintf(
                    stderr,
                    "speed: --safe-area takes four insets in pixels, LEFT,TOP,RIGHT,BOTTOM, not \"%s\"\n",
                    e->c_str());
                return std::nullopt;
            }
        } else if (OptionValue(args, i, "--data-dir", missing)) {
            // Read by AppSetup.
        } else if (missing) {
            std::fprintf(stderr, "speed: %s needs a value\n", arg.c_str());
            return std::nullopt;
        } else {
            std::fprintf(stderr, "speed: unknown option \"%s\"\n", arg.c_str());
            return std::nullopt;
        }
    }
    if (!haveFile) {
        std::fputs("speed: --snapshot needs the name of the PNG file to write\n", stderr);
        return std::nullopt;
    }
    if (options.scene.empty()) {
        std::fputs("speed: --scene needs a scene name\n", stderr);
        return std::nullopt;
    }
    return options;
}

// A one-player match against the computer at the middle difficulty.
void PrepareMatch() {
    VariableManager& vm = *VariableManager::instance();
    vm.m_eMode = VariableManager::E_GAME_MODE::ONE_BATTLE;
    if (vm.m_eDifficulty == Defines::Game::E_DIFFICULTY::NUM)
        vm.m_eDifficulty = Defines::Game::E_DIFFICULTY::NORMAL;
}

// Taps the black side's button a second after the colour choice comes on
// screen, as a player would.
class ColourChooser {
public:
    void Step(engine::World& world) {
        UI_SelectSide* side = FindMainSceneWidgets(world).m_UI_SelectSide;
        engine::GameObject* gray = side ? side->gameObject().Find(UI_SelectSide::GRAY_PATH) : nullptr;
        if (!side || !side->gameObject().activeInHierarchy() || !gray || !gray->activeSelf()) {
            m_shownFrames = 0;
            return;
        }
        if (++m_shownFrames < kReactionFrames) return;
        const engine::Vector2 button = side->GetBlackScreenPosition();
        if (world.HandlerAt(button) != nullptr) world.Tap(button);
    }

private:
    static constexpr int kReactionFrames = 60;
    int m_shownFrames = 0;
};

std::string KnownScenes() {
    std::string names = kTableScene;
    for (const auto& name : engine::Scenes::Names())
        if (name != kTableScene) names += ", " + name;
    return names;
}

}  // namespace

int RunSnapshotCommand(const std::vector<std::string>& args) {
    // Asked for anywhere, as the window's own options are: "--snapshot --help"
    // wants the usage, not a picture called "--help".
    if (AppSetup::HasFlag(args, "--help") || AppSetup::HasFlag(args, "-h")) {
        PrintUsage();
        return 0;
    }
    const auto options = ParseOptions(args);
    if (!options) {
        PrintUsage();
        return 2;
    }

    RegisterAllScenes();
    const bool table = options->scene == kTableScene;
    if (!engine::Scenes::Exists(options->scene)) {
        std::fprintf(stderr, "speed: there is no scene named \"%s\" (scenes: %s)\n", options->scene.c_str(),
                     KnownScenes().c_str());
        return 2;
    }

    AppSetup::Options setup;
    setup.args = args;
    setup.headless = true;
    std::string error;
    auto app = AppSetup::Create(std::move(setup), &error);
    if (!app) {
        std::fprintf(stderr, "speed: %s\n", error.c_str());
        return 1;
    }
    auto renderer = sdl::SdlRenderer::CreateOffscreen(app->assetFolder());
    if (!renderer) {
        std::fputs("speed: the offscreen renderer could not be created\n", stderr);
        return 1;
    }
    engine::World& world = app->world();
    world.SetScreen(options->width, options->height);
    if (options->insets) world.SetSafeArea(SafeAreaOf(options->width, options->height, *options->insets));
    world.SetRenderer(renderer.get());

    if (table) PrepareMatch();
    world.LoadSceneNow(options->scene);
    // At least one frame, so that there is a drawn frame to write.
    const int frames = std::max(1, static_cast<int>(std::lround(options->after / kFrameSeconds)));
    ColourChooser chooser;
    for (int i = 0; i < frames; ++i) {
        if (table) chooser.Step(world);
        world.Step();
    }

    const bool saved = sdl::SavePng(renderer->ReadPixels(), options->file);
    world.SetRenderer(nullptr);
    if (!saved) {
        std::fprintf(stderr, "speed: could not write the picture to \"%s\"\n", options->file.c_str());
        return 1;
    }
    return 0;
}
