/*
 * Forwards each call to the page's host functions, naming clips and sources by integer handles.
 * LoadClip gets the clip handle that Play and PlayOneShot later pass on. No playing state is kept
 * here, so IsPlaying asks the page each time.
 */
#include "platform/web/WebAudioDevice.h"

#include <string>

#include "platform/web/WebHost.h"

namespace web {

std::shared_ptr<engine::AudioClip> WebAudioDevice::LoadClip(std::string_view resourcePath) {
    const int handle = host_audio_find(resourcePath.data(), resourcePath.size());
    if (handle < 0) return nullptr;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::string(resourcePath);
    clip->handle = handle;
    clip->length = host_audio_length(handle);
    return clip;
}

void WebAudioDevice::DestroySource(int source) {
    host_audio_release(source);
}

void WebAudioDevice::Play(int source, const engine::AudioClip& clip, bool loop, float volume) {
    // A clip with a negative handle sends nothing to the page, not even a stop for what the source
    // is already playing.
    if (clip.handle >= 0) host_audio_play(source, clip.handle, loop ? 1 : 0, volume);
}

void WebAudioDevice::PlayOneShot(int source, const engine::AudioClip& clip, float volume) {
    if (clip.handle >= 0) host_audio_oneshot(source, clip.handle, volume);
}

void WebAudioDevice::Stop(int source) {
    host_audio_stop(source);
}

void WebAudioDevice::SetVolume(int source, float volume) {
    host_audio_volume(source, volume);
}

bool WebAudioDevice::IsPlaying(int source) const {
    return host_audio_playing(source) != 0;
}

void WebAudioDevice::SetPaused(bool paused) {
    host_audio_hold(paused ? 1 : 0);
}

}  // namespace web
