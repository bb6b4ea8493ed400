/*
 * Loads the SDL2_mixer shared library at run time and fills a table of function pointers from it.
 * Load keeps one result for the process and LoadFile does the work, with Bind looking up each
 * symbol. A table is handed out complete or not at all, so callers need not test single pointers.
 */
#include "platform/sdl/MixerLibrary.h"

#include <dlfcn.h>

namespace sdl {

namespace {

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool Bind(void* library, const char* name, Function*& function, std::string& missing) {
    // The pointer type comes from the field passed in, so name and field must belong together: a
    // mismatch would still compile.
    function = reinterpret_cast<Function*>(dlsym(library, name));
    if (!function) missing += std::string(missing.empty() ? "" : ", ") + name;
    return function != nullptr;
}

}  // namespace

std::optional<MixerLibrary> MixerLibrary::LoadFile(const char* file, std::string* error) {
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call, and RTLD_LOCAL
    // keeps the library's symbols out of other libraries' lookups.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Reading dlerror clears it, so the text is fetched once and kept.
        const char* reason = dlerror();
        if (error)
            *error = std::string(file) + " cannot be loaded" + (reason ? std::string(": ") + reason : "");
        return std::nullopt;
    }
    MixerLibrary m;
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
    if (!missing.empty()) {
        dlclose(handle);
        if (error) *error = std::string(file) + " lacks " + missing;
        return std::nullopt;
    }
    // Kept loaded for the rest of the process: the mixer's thread and the
    // sounds it decoded may outlive any one device.
    return m;
}

const MixerLibrary* MixerLibrary::Load(std::string* error) {
    struct Loaded {
        std::optional<MixerLibrary> library;
        std::string error;
    };
    // A static local is initialised once even when threads race here, and a failure is kept too:
    // later calls get the same error without another try.
    static const Loaded loaded = [] {
        Loaded l;
        l.library = LoadFile(kLibraryName, &l.error);
        return l;
    }();
    if (!loaded.library) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &*loaded.library;
}

}  // namespace sdl
