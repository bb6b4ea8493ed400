/*
 * Writes a picture to a PNG file in two steps: first to a temporary file, then by renaming it to
 * the wanted path. A failure on the way thus leaves a file already at that path as it was.
 * WriteRgba drives libpng, whose errors arrive by long jump through OnPngError. SavePng checks the
 * picture, owns the file and logs the reason of any failure.
 */
#include "platform/sdl/SavePng.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "platform/posix/PosixFileSystem.h"

namespace sdl {
namespace {

// Lives in SavePng's frame, outside the function jumped back into, so the message survives the
// jump. Longer texts are cut to fit.
struct WriteFailure {
    char message[160] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<WriteFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message ? message : "libpng failed");
    // libpng requires that an error handler does not return.
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// The picture as an 8-bit RGBA PNG into `file`; false with `failure` set.
// Nothing here owns a resource libpng's error return could skip.
bool WriteRgba(std::FILE* file, const engine::PixelImage& image, WriteFailure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failed allocations, as info stays null when png is null.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
        return false;
    }
    // Errors in the calls below come back here with a nonzero value. Neither png nor info changes
    // after this point, so both still hold their values for the clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are packed, four bytes a pixel: at width 3, row 2 starts at byte 24.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.rgba.data() + static_cast<std::size_t>(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool SavePng(const engine::PixelImage& image, const std::string& path) {
    // Negative sides count as 0, as the cast would make them huge. A picture of 3 by 2 needs 24
    // bytes.
    const std::size_t expected = static_cast<std::size_t>(image.width > 0 ? image.width : 0) *
                                 static_cast<std::size_t>(image.height > 0 ? image.height : 0) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        engine::Log::Error("PNG not written to " + path +
                           ": the picture is empty or its size does not match");
        return false;
    }
    // A name of this process's own, so that two writers of one file never
    // share a temporary and a failure never removes another's.
    const std::string temporary = os::PosixFileSystem::TemporaryName(path).string();
    std::string reason;
    bool ok = false;
    if (std::FILE* file = std::fopen(temporary.c_str(), "wb")) {
        WriteFailure failure;
        ok = WriteRgba(file, image, failure);
        if (!ok) reason = failure.message;
        // What is still buffered reaches the file here, or fails to.
        if (std::fclose(file) != 0 && ok) {
            ok = false;
            reason = "the file could not be written";
        }
    } else {
        reason = std::error_code(errno, std::generic_category()).message();
    }
    std::error_code ec;
    if (ok) {
        // On POSIX a rename replaces an existing file in one step, so readers find the old picture
        // or the whole new one.
        std::filesystem::rename(temporary, path, ec);
        if (ec) {
            ok = false;
            reason = ec.message();
        }
    }
    if (!ok) {
        // The reason is already copied, so ec can be reused, and a failed removal is ignored.
        std::filesystem::remove(temporary, ec);
        engine::Log::Error("PNG not written to " + path + ": " + reason);
    }
    return ok;
}

}  // namespace sdl
