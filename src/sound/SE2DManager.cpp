/*
 * Loads sound effects on demand and plays them as one-shots, each from its own source. The list of
 * records is the only account of what is loaded, and the public calls look an effect up there by
 * ID. The sound switch is checked when a play is asked for, so a muted request is dropped, not
 * queued.
 */
#include "sound/SE2DManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "sound/SoundSource.h"

// The ID is the index into FILE_NAMES: value 0 gives "Sound/SE/2D/decide".
std::string SE2DManager::ResourcePath(SoundIDs::E_SE2D eID) {
    if (!SoundIDs::IsValid(eID)) return {};
    return std::string(RESOURCE_DIR) + "/" + FILE_NAMES[static_cast<std::size_t>(eID)];
}

const SE2DManager::Player* SE2DManager::FindPlayer(SoundIDs::E_SE2D eID) const {
    auto it = std::find_if(m_listPlayer.begin(), m_listPlayer.end(),
                           [eID](const Player& p) { return p.m_eID == eID; });
    return it == m_listPlayer.end() ? nullptr : &*it;
}

bool SE2DManager::IsLoad(SoundIDs::E_SE2D eID) const {
    return FindPlayer(eID) != nullptr;
}

void SE2DManager::Load(SoundIDs::E_SE2D eID) {
    if (IsLoad(eID)) {
        engine::Log::Info(SoundIDs::Name(eID) + "は既にロードされている");
        return;
    }
    // INVALID and NUM name no file; indexing the table with them would read past it.
    if (!SoundIDs::IsValid(eID)) {
        engine::Log::Error(SoundIDs::Name(eID) + "は範囲外");
        return;
    }
    m_listPlayer.push_back(
        {eID, &SoundSource::Create(gameObject(), SoundIDs::Name(eID), ResourcePath(eID), false)});
}

// Effects already loaded are kept and only logged, so calling this again adds no second source.
void SE2DManager::LoadAll() {
    for (int id = 0; id < SoundIDs::SE2D_COUNT; ++id)
        Load(static_cast<SoundIDs::E_SE2D>(id));
}

void SE2DManager::Unload(SoundIDs::E_SE2D eID) {
    auto it = std::find_if(m_listPlayer.begin(), m_listPlayer.end(),
                           [eID](const Player& p) { return p.m_eID == eID; });
    if (it == m_listPlayer.end()) {
        engine::Log::Warning(SoundIDs::Name(eID) + "はロードされていない");
        return;
    }
    // The pointer is saved before erase invalidates the iterator, and the record is gone before
    // its source is released.
    engine::AudioSource* source = it->m_AudioSource;
    m_listPlayer.erase(it);
    SoundSource::Release(*source);
}

void SE2DManager::UnloadAll(bool bUnloadUnusedAssets) {
    // The IsLoad check spares a warning from Unload for each effect that was never loaded.
    for (int id = 0; id < SoundIDs::SE2D_COUNT; ++id)
        if (IsLoad(static_cast<SoundIDs::E_SE2D>(id))) Unload(static_cast<SoundIDs::E_SE2D>(id));
    if (bUnloadUnusedAssets) engine::World::Current().audio().UnloadUnused();
}

void SE2DManager::Play(SoundIDs::E_SE2D eID, float fVolume) {
    if (!m_bSoundOn) return;
    if (!IsLoad(eID)) {
        engine::Log::Info(SoundIDs::Name(eID) + "はロードされてないので、ロードして再生する");
        Load(eID);
    }
    // Searched after Load, since adding a record can move the others in memory.
    const Player* player = FindPlayer(eID);
    if (!player) return;  // an ID without a sound (already reported)
    player->m_AudioSource->PlayOneShot(player->m_AudioSource->clip, fVolume);
}

void SE2DManager::Stop(SoundIDs::E_SE2D eID) {
    const Player* player = FindPlayer(eID);
    if (!player) {
        engine::Log::Warning(SoundIDs::Name(eID) + "はロードされてない");
        return;
    }
    player->m_AudioSource->Stop();
}

void SE2DManager::StopAll() {
    for (int id = 0; id < SoundIDs::SE2D_COUNT; ++id)
        if (IsLoad(static_cast<SoundIDs::E_SE2D>(id))) Stop(static_cast<SoundIDs::E_SE2D>(id));
}

// Switching off silences running effects at once; switching on only lets later plays through.
void SE2DManager::SoundValid(bool bValid) {
    m_bSoundOn = bValid;
    if (!bValid) StopAll();
}
