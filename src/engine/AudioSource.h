#pragma once

#include <memory>

#include "engine/AudioDevice.h"
#include "engine/Behaviour.h"

namespace engine {

// Plays a clip through the current world's audio device: one clip at a time
// (looping or not) with Play, any number of overlapping one-shots with
// PlayOneShot. Sounds are plain stereo; nothing is positioned in space.
// The device source is made on first use and released with the component,
// so the device must outlive the world that holds the component.
class AudioSource : public Behaviour {
public:
    ENGINE_CLONEABLE(AudioSource)

    AudioSource() = default;
    // A copy has the same settings and clip but a device source of its own.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;  // null: nothing to play (a missing resource)
    bool loop = false;
    bool playOnAwake = false;  // start the clip when the component first wakes

    float volume() const { return m_volume; }
    // Clamped to 0..1; applies to what is sounding now.
    void SetVolume(float volume);

    // Starts the clip from the beginning (silent when there is none).
    void Play();
    // Plays `clip` once on top of whatever sounds, at volume() x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Ends the clip and every one-shot of this source.
    void Stop();
    bool isPlaying() const;

    void Awake() override;
    void OnDisable() override;

private:
    int Source();

    float m_volume = 1.0f;
    AudioDevice* m_device = nullptr;
    int m_source = -1;
};

}  // namespace engine
