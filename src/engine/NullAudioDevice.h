/*
 * Lets code written against AudioDevice run in silence; the source counter is the only state it
 * keeps.
 */
#pragma once

#include "engine/AudioDevice.h"

namespace engine {

// Plays nothing and loads nothing: every resource is missing.
class NullAudioDevice : public AudioDevice {
public:
    std::shared_ptr<AudioClip> LoadClip(std::string_view) override { return nullptr; }
    // Ids start at 1 and are not reused: three calls give 1, 2 and 3, whatever was destroyed
    // between.
    int CreateSource() override { return ++m_lastSource; }
    void DestroySource(int) override {}
    void Play(int, const AudioClip&, bool, float) override {}
    void PlayOneShot(int, const AudioClip&, float) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) const override { return false; }

private:
    int m_lastSource = 0;
};

}  // namespace engine
