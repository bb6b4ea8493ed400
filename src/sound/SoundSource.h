#pragma once

#include <string>

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

// The object of one loaded sound below a sound manager: an AudioSource that
// plays the sound's clip when asked, never on its own.
namespace SoundSource {

// Creates the object `name` below `parent` with its source and the clip of
// `resourcePath`. A missing file leaves the clip empty: the sound then plays
// silently.
engine::AudioSource& Create(engine::GameObject& parent, const std::string& name,
                            const std::string& resourcePath, bool loop);

// Ends the source's sound at once and lets its clip go, so that releasing
// the unused resources frees it now; the object goes at the end of the frame.
void Release(engine::AudioSource& source);

}  // namespace SoundSource
