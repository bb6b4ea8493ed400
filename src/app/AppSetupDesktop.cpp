// The desktop's and the headless runs' set-up: the data folder on disk with
// the preference file, the desktop's services and the asset folder beside
// the program.
#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "app/AppSetup.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/posix/DataFolder.h"
#include "platform/posix/DataFolderLock.h"
#include "platform/posix/DesktopPlatform.h"
#include "platform/posix/JsonFilePreferenceStore.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/sdl/AssetFolder.h"
#include "services/AnalyticsUtility.h"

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
    // A folder this copy may read but not write: one it has no right to
    // write, or one another copy of the game writes. The stored values are
    // played on, and nothing is written there (no file, no event, no picture).
    std::filesystem::path readOnlyFolder;
    if (!folder.empty() && !os::DataFolder::Prepare(folder, &reason)) {
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), R_OK | X_OK) == 0) {
            readOnlyFolder = folder;
            app->m_readOnlyNote =
                "データフォルダに書き込めないため、このゲームの設定と記録は保存されません。";
            engine::Log::Error(reason +
                               "; the game plays on the settings and records stored there and saves nothing");
        }
        folder.clear();
    }
    if (!folder.empty()) {
        pid_t holder = 0;
        std::string lockError;
        std::shared_ptr<os::DataFolderLock> lock = os::DataFolderLock::Acquire(folder, &holder, &lockError);
        app->m_folderLock = lock;
        if (!lock && holder >= 0) {
            readOnlyFolder = folder;
            folder.clear();
            app->m_readOnlyNote =
                "別のゲームが同じデータフォルダを使っているため、このゲームの設定と記録は保存されません。";
            engine::Log::Error("another copy of the game" +
                               (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
                               " is using the data folder " + readOnlyFolder.string() +
                               "; this one plays on the stored settings and records and saves nothing");
        } else if (!lock) {
            // A file system without locks: this copy writes as before.
            engine::Log::Warning("data folder lock: " + lockError);
        }
    } else if (readOnlyFolder.empty()) {
        // The game is still played; only nothing of it is kept.
        engine::Log::Error(reason + "; playing without saving");
    }
    if (folder.empty() && error) *error = reason;
    app->m_dataFolder = folder;
    // An event line that a crash cut off is healed before the first event of
    // this run (the owner of the folder only).
    std::string healError;
    if (!folder.empty() &&
        !os::PosixFileSystem().CutUnfinishedLine(folder / AnalyticsUtility::FILE_NAME, &healError))
        engine::Log::Warning("Analytics: " + healError);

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
    if (!folder.empty())
        app->m_prefs = std::make_unique<os::JsonFilePreferenceStore>(folder);
    else if (!readOnlyFolder.empty())
        app->m_prefs = std::make_unique<os::JsonFilePreferenceStore>(
            readOnlyFolder, os::PreferenceFileAccess{.readOnly = true});
    else
        app->m_prefs = std::make_unique<engine::MemoryPreferenceStore>();

    app->MakeWorld(options.headless);
    return app;
}
