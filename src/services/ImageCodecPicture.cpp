// The checks every encoder of ImageCodec makes of the picture it is given.
#include <cstddef>

#include "services/ImageCodec.h"

bool ImageCodec::CheckPicture(const engine::PixelImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "empty picture";
        return false;
    }
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.rgba.size() != pixels * 4u) {
        error = "pixel data does not match the picture's size";
        return false;
    }
    return true;
}
