// Reading PNG through libpng's simplified interface, which checks every
// chunk's CRC and the zlib stream's checksum.
#include <png.h>

#include "services/ImageCodec.h"

std::optional<engine::PixelImage> ImageCodec::DecodePng(std::span<const std::uint8_t> bytes,
                                                        std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // Reads only the header, which fills in the width and height needed to size the buffer.
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    if (png.width == 0 || png.height == 0 || png.width > MAX_SIDE || png.height > MAX_SIDE) {
        error = "picture size out of range";
        png_image_free(&png);
        return std::nullopt;
    }
    // Has to precede PNG_IMAGE_SIZE, which depends on it: 10 by 5 pixels of RGBA need 200 bytes.
    // libpng converts other pixel layouts to this one.
    png.format = PNG_FORMAT_RGBA;
    engine::PixelImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows, top first. Finishing the read also releases
    // libpng's state, so the success path needs no png_image_free.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}
