// DecodePng for builds without libpng (the browser's), which read no pictures.
#include "services/ImageCodec.h"

std::optional<engine::PixelImage> ImageCodec::DecodePng(std::span<const std::uint8_t> bytes,
                                                        std::string& error) {
    return Decode(bytes, error);
}
