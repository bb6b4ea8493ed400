// The desktop's and the headless runs' set-up: the data folder on disk with
// the preference file, the desktop's services and the asset folder beside
// the program.
#include <cstdio>

#include "app/AppSetup.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/posix/DataFolder.h"
#include "platform/posix/DesktopPlatform.h"
#include "platform/posix/JsonFilePreferenceStore.h"
#include "platform/sdl/AssetFolder.h"

std::unique_ptr<AppSetup> AppSetup::Create(Options options, std::string* error) {
    std::unique_ptr<AppSetup> app(new AppSetup());
    const bool verbose = HasFlag(options.args, "--verbose");
    // Warnings and errors always reach stderr (stdout may carry a program's
    // own output); information lines only when asked for.
    app->m_logSink = engine::Log::AddSink([verbose](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Info && !verbose) return;
        std::fprintf(stderr, "speed: %s: %s\n", engine::ToString(line.level), line.text.c_str());
    });
    app->SeedRandom(options.args);

    app->m_assetFolder = options.assetFolder.empty() ? sdl::FindAssetFolder() : options.assetFolder;

    engine::Platform probe;
    std::filesystem::path folder =
        os::DataFolder::Resolve(probe.applicationId(), os::DataFolder::FromArguments(options.args));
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

    app->MakeWorld(options.headless);
    return app;
}
