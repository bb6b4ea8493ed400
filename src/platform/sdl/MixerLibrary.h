#pragma once

#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace sdl {

// SDL2_mixer, loaded when the sound output is opened rather than with the
// program: the runs without sound (headless, the simulator, snapshots) never
// load it, nor the decoders, synthesizers and sound-server clients it brings,
// which the system would otherwise map and relocate at every start. Its
// functions by the names the library gives them, without the "Mix_", typed
// from the library's own declarations.
struct MixerLibrary {
    // The library, loaded once for the process; null when it cannot be
    // loaded (the reason in `error`).
    static const MixerLibrary* Load(std::string* error);
    // The functions of the library file `file`, which stays loaded; nothing
    // when it cannot be loaded or lacks one of them (the reason in `error`).
    static std::optional<MixerLibrary> LoadFile(const char* file, std::string* error);

    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_RegisterEffect) RegisterEffect = nullptr;
    decltype(&Mix_UnregisterAllEffects) UnregisterAllEffects = nullptr;
};

}  // namespace sdl
