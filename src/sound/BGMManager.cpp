/*
 * Keeps one record per loaded track and moves its volume through fades. Play and Stop only set a
 * record's state, start volume and times; Update then steps each record every frame, and a
 * fade-out stops its source there. A track therefore falls silent at a later Update, not inside
 * the call that stops it. Records point to sources that SoundSource creates on this object, so a
 * record and its source have to be created and dropped together.
 */
#include "sound/BGMManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/EnumName.h"
#include "sound/SoundSource.h"

std::string BGMManager::Player::StateName(E_STATE eState) {
    return EnumName(eState, {"FADE_IN", "PLAY", "FADE_OUT", "STOP", "NUM"});
}

// The ID is used as the index into FILE_NAMES, so the table has to stay in ID order; value 0 gives
// "Sound/BGM/Piano Loop 04".
std::string BGMManager::ResourcePath(SoundIDs::E_BGM eID) {
    if (!SoundIDs::IsValid(eID)) return {};
    return std::string(RESOURCE_DIR) + "/" + FILE_NAMES[static_cast<std::size_t>(eID)];
}

BGMManager::Player* BGMManager::FindPlayer(SoundIDs::E_BGM eID) {
    auto it = std::find_if(m_listPlayer.begin(), m_listPlayer.end(),
                           [eID](const Player& p) { return p.m_eID == eID; });
    return it == m_listPlayer.end() ? nullptr : &*it;
}

const BGMManager::Player* BGMManager::FindPlayer(SoundIDs::E_BGM eID) const {
    return const_cast<BGMManager*>(this)->FindPlayer(eID);
}

bool BGMManager::IsLoad(SoundIDs::E_BGM eID) const {
    return FindPlayer(eID) != nullptr;
}

void BGMManager::Load(SoundIDs::E_BGM eID) {
    if (IsLoad(eID)) {
        engine::Log::Info(SoundIDs::Name(eID) + "は既にロードされている");
        return;
    }
    // There is no file for INVALID or NUM; indexing the table with them would
    // read past it.
    if (!SoundIDs::IsValid(eID)) {
        engine::Log::Error(SoundIDs::Name(eID) + "は範囲外");
        return;
    }
    Player player;
    player.m_eID = eID;
    player.m_AudioSource = &SoundSource::Create(gameObject(), SoundIDs::Name(eID), ResourcePath(eID), true);
    // A fresh record starts as NUM, which StepFade reports as an error, so it has to become STOP
    // before the next Update.
    player.m_eState = Player::STOP;
    m_listPlayer.push_back(player);
}

void BGMManager::Unload(SoundIDs::E_BGM eID) {
    auto it = std::find_if(m_listPlayer.begin(), m_listPlayer.end(),
                           [eID](const Player& p) { return p.m_eID == eID; });
    if (it == m_listPlayer.end()) {
        engine::Log::Warning(SoundIDs::Name(eID) + "はロードされていない");
        return;
    }
    // The source pointer is taken out first because erase invalidates the iterator. The record
    // goes before the source, so the list never holds a released one.
    engine::AudioSource* source = it->m_AudioSource;
    m_listPlayer.erase(it);
    SoundSource::Release(*source);
}

void BGMManager::UnloadAll(bool bUnloadUnusedAssets) {
    for (int id = 0; id < SoundIDs::BGM_COUNT; ++id)
        if (IsLoad(static_cast<SoundIDs::E_BGM>(id))) Unload(static_cast<SoundIDs::E_BGM>(id));
    if (bUnloadUnusedAssets) engine::World::Current().audio().UnloadUnused();
}

void BGMManager::Play(SoundIDs::E_BGM eID, float fVolume, float fFadeInTime, float fFadeOutTime) {
    if (!m_bSoundOn) return;
    if (!IsLoad(eID)) {
        engine::Log::Info(SoundIDs::Name(eID) + "はロードされてないので、ロードして再生する");
        Load(eID);
    }
    // Looked up only after Load, whose push_back may move the records and leave an earlier pointer
    // dangling.
    Player* player = FindPlayer(eID);
    if (!player) return;  // an ID without a track (already reported)
    // This also marks the requested track as fading out, so it has to come before the fade-in is
    // set up; the other way round, the new track would fade away.
    StopAll(fFadeOutTime);
    player->m_eState = Player::FADE_IN;
    player->m_fVolume = fVolume;
    player->m_fTime = 0.0f;
    player->m_fFadeTime = fFadeInTime;
    // Silent until the first StepFade, so the track does not start with a burst at its previous
    // volume.
    player->m_AudioSource->SetVolume(0.0f);
    player->m_AudioSource->Play();
}

void BGMManager::Stop(SoundIDs::E_BGM eID, float fFadeOutTime) {
    Player* player = FindPlayer(eID);
    if (!player) {
        engine::Log::Warning(SoundIDs::Name(eID) + "はロードされてない");
        return;
    }
    player->m_eState = Player::FADE_OUT;
    // The fade starts from the volume heard now, not the target: a fade-in towards 0.8 that has
    // only reached 0.2 goes down from 0.2 without a jump.
    player->m_fVolume = player->m_AudioSource->volume();
    player->m_fTime = 0.0f;
    player->m_fFadeTime = fFadeOutTime;
}

void BGMManager::StopAll(float fFadeOutTime) {
    // Stop only changes the records, never the list, so iterating is safe.
    for (Player& player : m_listPlayer)
        Stop(player.m_eID, fFadeOutTime);
}

bool BGMManager::IsPlaying(SoundIDs::E_BGM eID) const {
    const Player* player = FindPlayer(eID);
    return player && player->m_AudioSource->isPlaying();
}

// Switching off fades with length 0, which ends at the next Update. Switching on restarts nothing;
// a track sounds again only after another Play.
void BGMManager::SoundValid(bool bValid) {
    m_bSoundOn = bValid;
    if (!bValid) StopAll(0.0f);
}

void BGMManager::Update() {
    const float deltaTime = engine::Time::deltaTime();
    for (Player& player : m_listPlayer)
        StepFade(player, deltaTime);
}

void BGMManager::StepFade(Player& player, float deltaTime) {
    // A length of 0 or less counts as finished, which avoids dividing by zero and makes the change
    // complete in one step.
    const float progress = player.m_fFadeTime > 0.0f ? player.m_fTime / player.m_fFadeTime : 1.0f;
    engine::AudioSource& source = *player.m_AudioSource;
    switch (player.m_eState) {
        case Player::FADE_IN:
            if (progress >= 1.0f) {
                source.SetVolume(player.m_fVolume);
                player.m_eState = Player::PLAY;
            } else {
                // With a target of 0.8 and 0.5 s of a 2 s fade gone, progress is 0.25 and the
                // volume 0.2; a fade-out from 0.8 would stand at 0.6.
                source.SetVolume(std::clamp(progress, 0.0f, 1.0f) * player.m_fVolume);
            }
            // Time is added after the volume is set, so the first step of a fade shows its
            // starting volume.
            player.m_fTime += deltaTime;
            break;
        case Player::FADE_OUT:
            if (progress >= 1.0f) {
                source.SetVolume(0.0f);
                source.Stop();
                player.m_eState = Player::STOP;
            } else {
                source.SetVolume(player.m_fVolume * (1.0f - std::clamp(progress, 0.0f, 1.0f)));
            }
            player.m_fTime += deltaTime;
            break;
        case Player::PLAY:
        case Player::STOP:
            break;
        default:
            engine::Log::Error(Player::StateName(player.m_eState) + "は無効");
            break;
    }
}
