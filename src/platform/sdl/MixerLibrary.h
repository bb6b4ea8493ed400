#pragma once

#include <SDL_mixer.h>

#include <string>

namespace sdl {

// SDL2_mixer, loaded when the sound output is opened rather than with the
// program: the runs without sound (headless, the simulator, snapshots) never
// load it, nor the decoders, synthesizers and sound-server clients it brings,
// which the system would otherwise map and relocate at every start. Its
// functions by the names the library gives them, without the "Mix_".
struct MixerLibrary {
    // The library, loaded once for the process; null when it cannot be
    // loaded (the reason in `error`).
    static const MixerLibrary* Load(std::string* error);

    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
    int (*AllocateChannels)(int count) = nullptr;
    int (*ReserveChannels)(int count) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    Mix_Chunk* (*QuickLoad_RAW)(Uint8* bytes, Uint32 length) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*Playing)(int channel) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*Resume)(int channel) = nullptr;
    int (*RegisterEffect)(int channel, Mix_EffectFunc_t effect, Mix_EffectDone_t done, void* arg) = nullptr;
    int (*UnregisterAllEffects)(int channel) = nullptr;
};

}  // namespace sdl
