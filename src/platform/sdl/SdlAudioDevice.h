#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"

struct Mix_Chunk;

namespace sdl {

struct MixerLibrary;

// Sound output through SDL2_mixer. Short clips (the effects) are decoded whole
// into memory; long Ogg Vorbis clips (the music) are decoded while they play,
// each play a stream of its own on its channel, so that only what sounds is in
// memory and several music sources can still sound at once during a
// cross-fade. A source owns one channel for its looping or single play and
// borrows free channels for its one-shots, which overlap each other.
class SdlAudioDevice : public engine::AudioDevice {
public:
    // Opens the default output. Null when there is none (no sound card, no
    // audio driver); the reason goes to the log as one warning. What the
    // sound libraries print while looking is shown only with
    // `driverMessages`. `channels` is what is asked of the output, which may
    // open with others (a 5.1 card gives 6).
    static std::unique_ptr<SdlAudioDevice> Open(std::filesystem::path assetRoot, bool driverMessages = false,
                                                int channels = 2);
    // Open without the log line (for a thread other than the log's): null
    // with the reason in `failure`.
    static std::unique_ptr<SdlAudioDevice> TryOpen(std::filesystem::path assetRoot, bool driverMessages,
                                                   std::string* failure, int channels = 2);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // "Sound/SE/2D/decide" → <assetRoot>/Sound/SE/2D/decide.wav (or .ogg).
    std::shared_ptr<engine::AudioClip> LoadClip(std::string_view resourcePath) override;
    // Frees decoded sounds that no clip refers to any more.
    void UnloadUnused() override;

    int CreateSource() override;
    void DestroySource(int source) override;
    void Play(int source, const engine::AudioClip& clip, bool loop, float volume) override;
    // `volume` is the play's own volume (the source's volume times the
    // caller's scale); a later SetVolume of the source scales it alike.
    void PlayOneShot(int source, const engine::AudioClip& clip, float volume) override;
    void Stop(int source) override;
    void SetVolume(int source, float volume) override;
    bool IsPlaying(int source) const override;
    void SetPaused(bool paused) override;

    // Mixer channels in all: a few for the sources' own plays, the rest for
    // overlapping one-shots.
    static constexpr int kSourceChannels = 8;
    static constexpr int kChannels = 40;
    // Ogg Vorbis clips longer than this play as streams.
    static constexpr double kStreamedSeconds = 5.0;

    // Clips loaded, decoded or streamed.
    int loadedSoundCount() const;
    // Clips decoded whole into memory.
    int decodedSoundCount() const;
    // Plays that decode their clip while they sound.
    int streamingCount() const;

private:
    struct Sound {
        std::string path;
        Mix_Chunk* chunk = nullptr;  // decoded whole
        std::filesystem::path file;  // streamed from this file while it plays
        float seconds = 0.0f;
        std::weak_ptr<engine::AudioClip> clip;
        bool loaded() const { return chunk || !file.empty(); }
    };
    struct OneShot {
        int channel;
        float scale;  // the play's volume relative to the source's
    };
    struct Source {
        float volume = 1.0f;
        int channel = -1;  // its own play, -1 when none
        std::vector<OneShot> oneShots;
    };

    SdlAudioDevice(const MixerLibrary& mix, std::filesystem::path assetRoot);
    const Sound* SoundOf(const engine::AudioClip& clip) const;
    // Starts the sound on a free channel: once, or `loop`ing until halted.
    bool Start(int channel, const Sound& sound, bool loop);
    Source* Find(int source);
    const Source* Find(int source) const;
    // Whether the channel still sounds for this source (a channel that went
    // quiet may have been handed to another source since).
    bool Owns(int source, int channel) const;
    void Claim(int source, int channel);
    void Release(int channel);
    int FreeSourceChannel() const;
    void Prune(Source& s, int id);

    const MixerLibrary* m_mix;
    std::filesystem::path m_assetRoot;
    std::vector<Sound> m_sounds;  // index = clip handle
    std::map<int, Source> m_sources;
    std::vector<int> m_channelOwner;            // source id per channel, 0 = none
    std::vector<std::uint64_t> m_channelStart;  // order in which the channels' plays began
    // The sound each channel streams (-1: none); a stream's state belongs to
    // the mixer's thread and goes when its channel stops.
    std::vector<int> m_channelStream;
    // What a streaming channel plays: silence, which the stream replaces.
    std::vector<std::uint8_t> m_silence;
    Mix_Chunk* m_silenceChunk = nullptr;
    std::uint64_t m_plays = 0;
    int m_nextSource = 1;
};

}  // namespace sdl
