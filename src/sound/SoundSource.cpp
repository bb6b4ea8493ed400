/*
 * Gives each sound its own child object, with one AudioSource holding the clip, and takes that
 * object down again. A reference from Create must not be used once Release has destroyed its
 * object.
 */
#include "sound/SoundSource.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace SoundSource {

engine::AudioSource& Create(engine::GameObject& parent, const std::string& name,
                            const std::string& resourcePath, bool loop) {
    engine::GameObject& holder = engine::GameObject::Create(name, &parent);
    auto& source = holder.AddComponent<engine::AudioSource>();
    source.clip = engine::World::Current().audio().LoadClip(resourcePath);
    source.playOnAwake = false;
    source.loop = loop;
    return source;
}

void Release(engine::AudioSource& source) {
    source.Stop();
    // Destroy takes effect only at the end of the frame, so the clip is let go here.
    source.clip.reset();
    engine::GameObject::Destroy(&source.gameObject());
}

}  // namespace SoundSource
