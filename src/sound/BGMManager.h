#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "foundation/Manager.h"
#include "sound/SoundIDs.h"

// The looping background music. Each loaded track has an audio source of its
// own on a child object; playing a track fades every loaded track out and the
// new one in, and the per-frame step carries the fades (linear in volume, in
// scaled game time, so they freeze while the game is paused).
class BGMManager : public Manager<BGMManager> {
public:
    static constexpr const char* kClassName = "BGMManager";
    ENGINE_CLONEABLE(BGMManager)

    // One loaded track.
    class Player {
    public:
        enum E_STATE : int { FADE_IN, PLAY, FADE_OUT, STOP, NUM };

        SoundIDs::E_BGM m_eID = SoundIDs::E_BGM::INVALID;
        engine::AudioSource* m_AudioSource = nullptr;
        E_STATE m_eState = NUM;
        float m_fVolume = 0.0f;    // target of a fade-in, start of a fade-out
        float m_fTime = 0.0f;      // seconds since the fade began
        float m_fFadeTime = 0.0f;  // length of the fade

        static std::string StateName(E_STATE eState);
    };

    static constexpr const char* RESOURCE_DIR = "Sound/BGM";
    static constexpr std::array<const char*, SoundIDs::BGM_COUNT> FILE_NAMES = {
        "Piano Loop 04", "Piano Loop 06", "Piano Loop 08"};

    BGMManager() = default;
    // A copy knows no tracks: the sources belong to the original's children.
    BGMManager(const BGMManager& other) : Manager<BGMManager>(other), m_bSoundOn(other.m_bSoundOn) {}

    // "Sound/BGM/" + the track's file name; empty for an ID without a track.
    static std::string ResourcePath(SoundIDs::E_BGM eID);

    void Load(SoundIDs::E_BGM eID);
    bool IsLoad(SoundIDs::E_BGM eID) const;
    void Unload(SoundIDs::E_BGM eID);
    void UnloadAll(bool bUnloadUnusedAssets);
    void Play(SoundIDs::E_BGM eID, float fVolume, float fFadeInTime, float fFadeOutTime);
    void StopAll(float fFadeOutTime);
    bool IsPlaying(SoundIDs::E_BGM eID) const;
    void SoundValid(bool bValid);

    bool soundOn() const { return m_bSoundOn; }
    const std::vector<Player>& players() const { return m_listPlayer; }
    // The loaded track's record, or null.
    Player* FindPlayer(SoundIDs::E_BGM eID);
    const Player* FindPlayer(SoundIDs::E_BGM eID) const;

    void Update() override;

private:
    void Stop(SoundIDs::E_BGM eID, float fFadeOutTime);
    static void StepFade(Player& player, float deltaTime);

    std::vector<Player> m_listPlayer;
    bool m_bSoundOn = true;
};
