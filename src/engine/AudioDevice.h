#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A loaded sound resource.
struct AudioClip {
    std::string name;     // resource path it was loaded from, e.g. "Sound/SE/2D/decide"
    float length = 0.0f;  // seconds
    int handle = -1;      // the device's own reference
};

// The sound output. Sources are numbered by the device; a source plays one
// clip at a time (looping or not) and any number of one-shot plays on top.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Null when the resource does not exist or cannot be decoded.
    virtual std::shared_ptr<AudioClip> LoadClip(std::string_view resourcePath) = 0;
    virtual void UnloadUnused() {}

    virtual int CreateSource() = 0;
    virtual void DestroySource(int source) = 0;
    virtual void Play(int source, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void PlayOneShot(int source, const AudioClip& clip, float volume) = 0;
    virtual void Stop(int source) = 0;
    virtual void SetVolume(int source, float volume) = 0;
    virtual bool IsPlaying(int source) const = 0;
    // Holds every sound now playing where it is (true) or lets it go on
    // (false); sounds started while paused play. No effect by default.
    virtual void SetPaused(bool /*paused*/) {}
};

}  // namespace engine
