/*
 * Plays clips through a numbered source of the audio device, which is requested only when
 * something is first played. Until then a volume change is just remembered and stopping does
 * nothing. The destructor gives the source back.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

// The device and source number are not copied: two components sharing a number would both destroy
// it.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      m_volume(other.m_volume) {}

AudioSource::~AudioSource() {
    if (m_device && m_source >= 0) m_device->DestroySource(m_source);
}

int AudioSource::Source() {
    if (m_source < 0) {
        World* world = IsAttached() ? &gameObject().world() : World::CurrentOrNull();
        // No source is stored in this case, so a later call tries again.
        if (!world) return -1;
        m_device = &world->audio();
        m_source = m_device->CreateSource();
        m_device->SetVolume(m_source, m_volume);
    }
    return m_source;
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_device && m_source >= 0) m_device->SetVolume(m_source, m_volume);
}

void AudioSource::Play() {
    int source = Source();
    if (source < 0) return;
    if (!clip) {
        // Nothing to play: what sounded before ends, as a new clip would cut it.
        m_device->Stop(source);
        return;
    }
    m_device->Play(source, *clip, loop, m_volume);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    int source = Source();
    if (source < 0) return;
    // The scale may exceed 1, so the product is clamped: 0.8 * 1.5 plays at 1.
    m_device->PlayOneShot(source, *oneShot, std::clamp(m_volume * volumeScale, 0.0f, 1.0f));
}

void AudioSource::Stop() {
    if (m_device && m_source >= 0) m_device->Stop(m_source);
}

bool AudioSource::isPlaying() const {
    return m_device && m_source >= 0 && m_device->IsPlaying(m_source);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
