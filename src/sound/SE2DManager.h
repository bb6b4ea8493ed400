#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "foundation/Manager.h"
#include "sound/SoundIDs.h"

// The short sound effects. Each effect is loaded once into an audio source of
// its own on a child object and played from there as one-shots, so that two
// plays of one effect in the same frame sound together. The sound-effect
// switch of the player's settings turns all of them on or off.
class SE2DManager : public Manager<SE2DManager> {
public:
    static constexpr const char* kClassName = "SE2DManager";
    ENGINE_CLONEABLE(SE2DManager)

    // One loaded effect.
    class Player {
    public:
        SoundIDs::E_SE2D m_eID = SoundIDs::E_SE2D::INVALID;
        engine::AudioSource* m_AudioSource = nullptr;
    };

    static constexpr const char* RESOURCE_DIR = "Sound/SE/2D";
    // Resource names relative to RESOURCE_DIR, in ID order.
    static constexpr std::array<const char*, SoundIDs::SE2D_COUNT> FILE_NAMES = {
        "decide",  "cancel", "select", "warning",      "ready",    "fail",
        "success", "win",    "lose",   "card_handout", "card_put", "card_pick"};

    SE2DManager() = default;
    // A copy knows no effects: the sources belong to the original's children.
    SE2DManager(const SE2DManager& other) : Manager<SE2DManager>(other), m_bSoundOn(other.m_bSoundOn) {}

    // "Sound/SE/2D/" + the effect's file name; empty for an ID without one.
    static std::string ResourcePath(SoundIDs::E_SE2D eID);

    void Load(SoundIDs::E_SE2D eID);
    void LoadAll();
    bool IsLoad(SoundIDs::E_SE2D eID) const;
    void Unload(SoundIDs::E_SE2D eID);
    void UnloadAll(bool bUnloadUnusedAssets);
    void Play(SoundIDs::E_SE2D eID, float fVolume);
    void Stop(SoundIDs::E_SE2D eID);
    void StopAll();
    void SoundValid(bool bValid);

    bool soundOn() const { return m_bSoundOn; }
    const std::vector<Player>& players() const { return m_listPlayer; }
    // The loaded effect's record (the first with that ID), or null.
    const Player* FindPlayer(SoundIDs::E_SE2D eID) const;

private:
    std::vector<Player> m_listPlayer;
    bool m_bSoundOn = true;
};
