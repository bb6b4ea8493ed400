#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"

// What every way of running the whole game shares: the world, the data folder
// with the preference store, the audio device, the platform services, the
// registered scenes and the log (written to stderr on the desktop). Start() opens the start-up
// scene, which brings the game's services up; taking the set-up down closes
// the open screen first, so that what it saves on closing is kept.
class AppSetup {
public:
    using PlatformFactory =
        std::function<std::unique_ptr<engine::Platform>(const std::filesystem::path& dataFolder)>;

    struct Options {
        // The program's arguments; "--data-dir DIR", "--seed N" and "--verbose"
        // are read from them.
        std::vector<std::string> args;
        // Pictures and sounds; empty: found as the desktop program finds them.
        std::filesystem::path assetFolder;
        // Headless: the fixed 1/60 s clock, and no other program is ever started
        // (no browser, no clipboard tool).
        bool headless = false;
        // Null: recording audio without sound (headless).
        std::unique_ptr<engine::AudioDevice> audio;
        // Null: the desktop platform on the data folder.
        PlatformFactory platform;
    };

    // What a platform that makes its own services brings (the browser's).
    struct Parts {
        // "--seed N" is read from them.
        std::vector<std::string> args;
        // A log sink already added; the set-up removes it when it goes.
        int logSink = -1;
        std::filesystem::path dataFolder;
        std::unique_ptr<engine::AudioDevice> audio;
        std::unique_ptr<engine::Platform> platform;
        std::unique_ptr<engine::PreferenceStore> prefs;
    };

    // The desktop's and the headless runs' set-up (AppSetupDesktop.cpp). When
    // no data folder can be used, an error line names the folder and the
    // reason (also left in `error`), and the game runs with its values kept in
    // memory only: dataFolder() is then empty. A folder that can be read but
    // not written (no right to write, or another copy of the game holds its
    // lock) gives its stored values, and nothing is written there; Start()
    // then also says so on screen.
    static std::unique_ptr<AppSetup> Create(Options options, std::string* error);
    // The set-up around services a platform made itself.
    static std::unique_ptr<AppSetup> Assemble(Parts parts);
    ~AppSetup();
    AppSetup(const AppSetup&) = delete;
    AppSetup& operator=(const AppSetup&) = delete;

    // Builds the start-up scene (the game goes on from there frame by frame).
    void Start();

    engine::World& world() { return *m_world; }
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }
    const std::filesystem::path& assetFolder() const { return m_assetFolder; }
    engine::AudioDevice& audio() { return *m_audio; }
    engine::Platform& platform() { return *m_platform; }
    engine::PreferenceStore& prefs() { return *m_prefs; }

    // The seed of the process-wide random generator: the one given with
    // "--seed N", else one drawn from the operating system's entropy, so that
    // every launch deals anew and any run can be repeated.
    std::uint64_t seed() const { return m_seed; }

    // Whether the arguments hold the flag.
    static bool HasFlag(const std::vector<std::string>& args, std::string_view flag);
    // A seed as "--seed" takes it: a whole decimal number below 2^53.
    static std::optional<std::uint64_t> ParseSeed(std::string_view text);

private:
    AppSetup() = default;
    // Seeds the random generator as "--seed" or the entropy says.
    void SeedRandom(const std::vector<std::string>& args);
    // The world on the services, once they are all there.
    void MakeWorld(bool headless);

    std::filesystem::path m_dataFolder;
    std::filesystem::path m_assetFolder;
    int m_logSink = -1;
    int m_returnKey = -1;
    // Whatever makes the data folder this copy's while it runs (the
    // desktop's folder lock); declared first so that it is released last,
    // after the store's final write.
    std::shared_ptr<void> m_folderLock;
    bool m_started = false;
    std::uint64_t m_seed = 0;
    // Declared before the world so that they outlive it: the scenes save into
    // the store and stop their sounds while the world is taken down.
    std::unique_ptr<engine::AudioDevice> m_audio;
    std::unique_ptr<engine::Platform> m_platform;
    std::unique_ptr<engine::PreferenceStore> m_prefs;
    std::unique_ptr<engine::World> m_world;
    // Shown on screen at start when the stored data is only read.
    std::string m_readOnlyNote;
};
