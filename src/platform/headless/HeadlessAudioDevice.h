#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioDevice.h"

// Audio without sound: clips are found as Ogg Vorbis (or WAV) files under the
// asset folder ("Sound/SE/2D/decide" is <assets>/Sound/SE/2D/decide.ogg) and
// only their length is read; every play is recorded with the game time it began, and a
// source counts as playing until its clip's length has passed in game time
// (a looping clip until it is stopped).
class HeadlessAudioDevice : public engine::AudioDevice {
public:
    struct PlayRecord {
        int source = -1;
        std::string clip;  // resource path of the clip
        float volume = 0.0f;
        bool loop = false;
        bool oneShot = false;
        double time = 0.0;  // game seconds when it began
    };

    explicit HeadlessAudioDevice(std::filesystem::path assetFolder);

    std::shared_ptr<engine::AudioClip> LoadClip(std::string_view resourcePath) override;
    // Forgets the clips that no source or caller holds any more.
    void UnloadUnused() override;

    int CreateSource() override;
    void DestroySource(int source) override;
    void Play(int source, const engine::AudioClip& clip, bool loop, float volume) override;
    void PlayOneShot(int source, const engine::AudioClip& clip, float volume) override;
    void Stop(int source) override;
    void SetVolume(int source, float volume) override;
    bool IsPlaying(int source) const override;
    void SetPaused(bool paused) override { m_bPaused = paused; }
    bool paused() const { return m_bPaused; }

    // --- what happened, for tests ---------------------------------------
    const std::vector<PlayRecord>& plays() const { return m_plays; }
    // Plays (clip or one-shot) of the clip at this resource path.
    int PlayCount(std::string_view resourcePath) const;
    int stopCount() const { return m_stops; }
    int sourceCount() const { return static_cast<int>(m_sources.size()); }
    int loadedClipCount() const { return static_cast<int>(m_clips.size()); }
    // The source's volume, or -1 for a source that does not exist.
    float SourceVolume(int source) const;
    // The resource path of what the source plays now ("" when silent).
    std::string NowPlaying(int source) const;
    void ClearRecords();

    const std::filesystem::path& assetFolder() const { return m_assetFolder; }

private:
    bool m_bPaused = false;
    struct OneShot {
        double end = 0.0;
    };
    struct SourceState {
        float volume = 1.0f;
        bool playing = false;
        bool loop = false;
        std::string clip;
        double start = 0.0;
        double length = 0.0;
        std::vector<OneShot> oneShots;
    };

    static double Now();
    bool ClipSounding(const SourceState& state, double now) const;

    std::filesystem::path m_assetFolder;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> m_clips;
    std::map<int, SourceState> m_sources;
    std::vector<PlayRecord> m_plays;
    int m_lastSource = 0;
    int m_lastClip = 0;
    int m_stops = 0;
};
