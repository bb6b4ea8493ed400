#include "app/AppSetup.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "app/SceneRegistry.h"
#include "engine/AudioDevice.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "platform/posix/DataFolder.h"
#include "platform/posix/DesktopPlatform.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/posix/JsonFilePreferenceStore.h"
#include "platform/sdl/AssetFolder.h"
#include "save/SaveDataManager.h"
#include "screens/ScreenScenes.h"

bool AppSetup::HasFlag(const std::vector<std::string>& args, std::string_view flag) {
    return std::find(args.begin(), args.end(), flag) != args.end();
}

std::optional<std::uint64_t> AppSetup::ParseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [next, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || next != end || value >= (1ull << 53)) return std::nullopt;
    return value;
}

std::unique_ptr<AppSetup> AppSetup::Create(Options options, std::string* error) {
    std::unique_ptr<AppSetup> app(new AppSetup());
    const bool verbose = HasFlag(options.args, "--verbose");
    // Warnings and errors always reach stderr (stdout may carry a program's
    // own output); information lines only when asked for.
    app->m_logSink = engine::Log::AddSink([verbose](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Info && !verbose) return;
        std::fprintf(stderr, "speed: %s: %s\n", engine::ToString(line.level), line.text.c_str());
    });

    std::optional<std::uint64_t> seed;
    for (std::size_t i = 0; i + 1 < options.args.size(); ++i)
        if (options.args[i] == "--seed") seed = ParseSeed(options.args[i + 1]);
    if (seed)
        engine::Random::Seed(*seed);
    else
        seed = engine::Random::SeedFromEntropy();
    app->m_seed = *seed;
    engine::Log::Info("random seed " + std::to_string(*seed));

    app->m_assetFolder = options.assetFolder.empty() ? sdl::FindAssetFolder() : options.assetFolder;

    engine::Platform probe;
    std::filesystem::path folder = os::DataFolder::Resolve(
        probe.applicationId(), os::DataFolder::FromArguments(options.args));
    std::string reason = "no data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set";
    if (!folder.empty() && !os::DataFolder::Prepare(folder, &reason)) folder.clear();
    if (folder.empty()) {
        // The game is still played; only nothing of it is kept.
        engine::Log::Error(reason + "; playing without saving");
        if (error) *error = reason;
    }
    app->m_dataFolder = folder;

    app->m_audio =
        options.audio ? std::move(options.audio) : std::make_unique<HeadlessAudioDevice>(app->m_assetFolder);
    if (options.platform) {
        app->m_platform = options.platform(folder);
    } else if (options.headless) {
        // A scripted or test run never opens a browser or a clipboard tool.
        app->m_platform = std::make_unique<DesktopPlatform>(
            folder, [](const std::vector<std::string>& argv, const std::string*, bool) {
                engine::Log::Info("headless: not started: " + (argv.empty() ? std::string() : argv.front()));
                return false;
            });
    } else {
        app->m_platform = std::make_unique<DesktopPlatform>(folder);
    }
    if (folder.empty())
        app->m_prefs = std::make_unique<engine::MemoryPreferenceStore>();
    else
        app->m_prefs = std::make_unique<os::JsonFilePreferenceStore>(folder);

    app->m_world = std::make_unique<engine::World>();
    engine::World& world = *app->m_world;
    if (options.headless) world.SetFixedStep(1.0 / 60.0);
    world.SetPreferenceStore(app->m_prefs.get());
    world.SetAudioDevice(app->m_audio.get());
    world.SetPlatform(app->m_platform.get());
    return app;
}

AppSetup::~AppSetup() {
    if (m_world && m_started) {
        // The open screen closes as it would on a scene change, while the
        // managers still live: the menu saves the chosen levels, the settings
        // screen the profile. Quitting from either loses nothing.
        for (const auto& root : m_world->roots())
            if (!root->survivesSceneLoad()) engine::GameObject::Destroy(root.get());
        m_world->Step();
        if (!SaveDataManager::IsNull()) SaveDataManager::instance()->SaveAll(false);
    }
    // The world goes first, while the store, audio and platform it uses live.
    m_world.reset();
    if (m_prefs) m_prefs->Save();
    if (m_logSink >= 0) engine::Log::RemoveSink(m_logSink);
}

void AppSetup::Start() {
    m_started = true;
    RegisterAllScenes();
    m_world->LoadSceneNow(kStartupSceneName);
}
