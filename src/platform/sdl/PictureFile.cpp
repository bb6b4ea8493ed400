/*
 * Finds sprite files by name and reads PNG pictures, either just their size or their pixels.
 * SpriteFile turns a checked name into a path, which PictureFileSize and DecodePicture can take.
 * Both hold a side to 32768 pixels, so a size that is reported is also one the decoder accepts.
 * Failures come back as empty values or null.
 */
#include "platform/sdl/PictureFile.h"

#include <SDL2/SDL.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace sdl {

SharedSurface Share(SDL_Surface* surface) {
    if (!surface) return nullptr;
    return SharedSurface(surface, [](SDL_Surface* s) { SDL_FreeSurface(s); });
}

bool SafeSpriteName(const std::string& name) {
    // Joining a path that starts with '/' would replace the folder altogether, and a null
    // character would cut the name short at the system call.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    // Whole path parts are compared: "a/../b" is refused while "a..b" passes.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

std::filesystem::path SpriteFile(const std::filesystem::path& folder, const std::string& name) {
    if (folder.empty() || !SafeSpriteName(name)) return {};
    std::error_code ec;
    for (const auto& path : {folder / (name + ".png"), folder / "cards" / (name + ".png")})
        if (std::filesystem::is_regular_file(path, ec)) return path;
    // Errors from the file system count as no file here, as the error_code keeps them from
    // throwing.
    return {};
}

std::optional<std::pair<int, int>> PictureFileSize(const std::filesystem::path& file) {
    // The signature, then the IHDR chunk: length, type, width, height.
    constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 8 bytes of signature, then 4 each of length, type, width and height. The type thus starts at
    // 12, the width at 16 and the height at 20.
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
    // PNG numbers have the highest byte first: 00 00 01 02 is 258.
    auto number = [&](std::size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t width = number(16);
    const std::uint32_t height = number(20);
    // The format allows up to 2^31 - 1; no picture of ours comes near.
    constexpr std::uint32_t kLargest = 1u << 15;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

SDL_Surface* DecodePicture(const std::filesystem::path& file, std::string& error) {
    // libpng's own reading to the surface's byte order in one pass: no
    // second surface to convert from, and no state shared between threads.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        return nullptr;
    }
    constexpr png_uint_32 kLargest = 1u << 15;
    // Checked before the surface is made, so a header claiming a huge size costs no memory.
    // Leaving before the finishing read means freeing the image by hand.
    if (image.width > kLargest || image.height > kLargest) {
        png_image_free(&image);
        error = "picture too large";
        return nullptr;
    }
    // 32-bit ARGB as a number: B, G, R, A in memory on a little-endian machine.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(image.width), static_cast<int>(image.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        png_image_free(&image);
        error = SDL_GetError();
        return nullptr;
    }
    // This call releases libpng's image whether it works or not, so just the surface is left to
    // free. The stride is the surface's pitch, as rows may be padded.
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        error = image.message;
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace sdl
