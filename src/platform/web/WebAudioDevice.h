#pragma once

#include "engine/AudioDevice.h"

namespace web {

// Sound through the page's WebAudio. The page knows every sound of the site
// and its length from the site's asset list, so a clip is handed out at once
// and decoded in the background; the page starts the sound on the first
// touch, as browsers require, and keeps a missing or undecodable one silent.
class WebAudioDevice : public engine::AudioDevice {
public:
    std::shared_ptr<engine::AudioClip> LoadClip(std::string_view resourcePath) override;
    int CreateSource() override { return m_nextSource++; }
    void DestroySource(int source) override;
    void Play(int source, const engine::AudioClip& clip, bool loop, float volume) override;
    void PlayOneShot(int source, const engine::AudioClip& clip, float volume) override;
    void Stop(int source) override;
    void SetVolume(int source, float volume) override;
    bool IsPlaying(int source) const override;
    void SetPaused(bool paused) override;

private:
    int m_nextSource = 1;
};

}  // namespace web
