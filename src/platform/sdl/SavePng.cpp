#include "platform/sdl/SavePng.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "platform/posix/PosixFileSystem.h"

namespace sdl {

bool SavePng(const engine::PixelImage& image, const std::string& path) {
    const std::size_t expected = static_cast<std::size_t>(image.width > 0 ? image.width : 0) *
                                 static_cast<std::size_t>(image.height > 0 ? image.height : 0) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        engine::Log::Error("PNG not written to " + path +
                           ": the picture is empty or its size does not match");
        return false;
    }
    // SDL only reads the pixels here; the surface does not own them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::Log::Error("PNG not written to " + path + ": " + SDL_GetError());
        return false;
    }
    // A name of this process's own, so that two writers of one file never
    // share a temporary and a failure never removes another's.
    const std::string temporary = os::PosixFileSystem::TemporaryName(path).string();
    bool ok = IMG_SavePNG(surface, temporary.c_str()) == 0;
    std::string reason = ok ? std::string() : std::string(IMG_GetError());
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(temporary, path, ec);
        if (ec) {
            ok = false;
            reason = ec.message();
        }
    }
    if (!ok) {
        std::filesystem::remove(temporary, ec);
        engine::Log::Error("PNG not written to " + path + ": " + reason);
    }
    return ok;
}

}  // namespace sdl
