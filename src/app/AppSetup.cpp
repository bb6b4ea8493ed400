/*
 * Builds the game's world on its services, opens the first scene, and takes everything down again
 * in a fixed order. The services are owned here and the world gets only raw pointers to them, so
 * they must be in place before MakeWorld and outlive the world. The random generator is seeded
 * before the world exists.
 */
#include "app/AppSetup.h"

#include <algorithm>
#include <charconv>

#include "app/SceneRegistry.h"
#include "engine/AudioDevice.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "save/SaveDataManager.h"
#include "screens/ScreenReturnKey.h"
#include "screens/ScreenScenes.h"

bool AppSetup::HasFlag(const std::vector<std::string>& args, std::string_view flag) {
    return std::find(args.begin(), args.end(), flag) != args.end();
}

std::optional<std::uint64_t> AppSetup::ParseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [next, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is no digit, so "12a" fails on `next != end`.
    // The largest accepted seed is 9007199254740991.
    if (text.empty() || ec != std::errc() || next != end || value >= (1ull << 53)) return std::nullopt;
    return value;
}

void AppSetup::SeedRandom(const std::vector<std::string>& args) {
    std::optional<std::uint64_t> seed;
    // The last "--seed" wins, and if its value is malformed an earlier good one is dropped and
    // entropy is used. A "--seed" at the very end has no value and is ignored.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--seed") seed = ParseSeed(args[i + 1]);
    if (seed)
        engine::Random::Seed(*seed);
    else
        seed = engine::Random::SeedFromEntropy();
    m_seed = *seed;
    engine::Log::Info("random seed " + std::to_string(*seed));
}

void AppSetup::MakeWorld(bool headless) {
    m_world = std::make_unique<engine::World>();
    if (headless) m_world->SetFixedStep(1.0 / 60.0);
    m_world->SetPreferenceStore(m_prefs.get());
    m_world->SetAudioDevice(m_audio.get());
    m_world->SetPlatform(m_platform.get());
}

std::unique_ptr<AppSetup> AppSetup::Assemble(Parts parts) {
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<AppSetup> app(new AppSetup());
    app->m_logSink = parts.logSink;
    app->SeedRandom(parts.args);
    app->m_dataFolder = std::move(parts.dataFolder);
    app->m_audio = std::move(parts.audio);
    app->m_platform = std::move(parts.platform);
    app->m_prefs = std::move(parts.prefs);
    app->MakeWorld(false);
    return app;
}

AppSetup::~AppSetup() {
    // A set-up that was never started has no open screen to close, so nothing is saved through the
    // managers.
    if (m_world && m_started) {
        // The open screen closes as it would on a scene change, while the
        // managers still live: the menu saves the chosen levels, the settings
        // screen the profile. Quitting from either loses nothing.
        for (const auto& root : m_world->roots())
            if (!root->survivesSceneLoad()) engine::GameObject::Destroy(root.get());
        // Comes after the Destroy calls and before SaveAll, so that what the closing screens store
        // is part of that save.
        m_world->Step();
        if (!SaveDataManager::IsNull()) SaveDataManager::instance()->SaveAll(false);
    }
    // The world goes first, while the store, audio and platform it uses live.
    m_world.reset();
    // Written only once the world is gone, which keeps values stored during its teardown.
    if (m_prefs) m_prefs->Save();
    // Both handles stay at -1 until they are set, so a set-up that got only part of the way
    // removes just what it added.
    if (m_returnKey >= 0) ScreenReturnKey::Uninstall(m_returnKey);
    if (m_logSink >= 0) engine::Log::RemoveSink(m_logSink);
}

void AppSetup::Start() {
    m_started = true;
    // The key handler and the scene registrations are in place before the first scene loads.
    m_returnKey = ScreenReturnKey::Install();
    RegisterAllScenes();
    m_world->LoadSceneNow(kStartupSceneName);
    if (!m_readOnlyNote.empty()) m_platform->ShowNote(m_readOnlyNote);
}
