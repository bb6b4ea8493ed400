#include "platform/sdl/MixerLibrary.h"

#include <dlfcn.h>

namespace sdl {

namespace {

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool Bind(void* library, const char* name, Function*& function, std::string& missing) {
    function = reinterpret_cast<Function*>(dlsym(library, name));
    if (!function) missing += std::string(missing.empty() ? "" : ", ") + name;
    return function != nullptr;
}

struct Loaded {
    MixerLibrary library;
    std::string error;  // empty when every function was found
};

Loaded LoadOnce() {
    Loaded loaded;
    // Kept loaded for the rest of the process: the mixer's thread and the
    // sounds it decoded may outlive any one device.
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        loaded.error =
            std::string(kLibraryName) + " cannot be loaded" + (reason ? std::string(": ") + reason : "");
        return loaded;
    }
    MixerLibrary& m = loaded.library;
    std::string missing;
    Bind(handle, "Mix_OpenAudio", m.OpenAudio, missing);
    Bind(handle, "Mix_CloseAudio", m.CloseAudio, missing);
    Bind(handle, "Mix_QuerySpec", m.QuerySpec, missing);
    Bind(handle, "Mix_AllocateChannels", m.AllocateChannels, missing);
    Bind(handle, "Mix_ReserveChannels", m.ReserveChannels, missing);
    Bind(handle, "Mix_LoadWAV_RW", m.LoadWAV_RW, missing);
    Bind(handle, "Mix_QuickLoad_RAW", m.QuickLoad_RAW, missing);
    Bind(handle, "Mix_FreeChunk", m.FreeChunk, missing);
    Bind(handle, "Mix_PlayChannelTimed", m.PlayChannelTimed, missing);
    Bind(handle, "Mix_HaltChannel", m.HaltChannel, missing);
    Bind(handle, "Mix_Playing", m.Playing, missing);
    Bind(handle, "Mix_Volume", m.Volume, missing);
    Bind(handle, "Mix_Pause", m.Pause, missing);
    Bind(handle, "Mix_Resume", m.Resume, missing);
    Bind(handle, "Mix_RegisterEffect", m.RegisterEffect, missing);
    Bind(handle, "Mix_UnregisterAllEffects", m.UnregisterAllEffects, missing);
    if (!missing.empty()) loaded.error = std::string(kLibraryName) + " lacks " + missing;
    return loaded;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string* error) {
    static const Loaded loaded = LoadOnce();
    if (!loaded.error.empty()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace sdl
