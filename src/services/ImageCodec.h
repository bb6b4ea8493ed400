#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Renderer.h"

// PNG encoding and PNG/JPEG decoding of RGBA pictures, through libpng and
// libjpeg. Decoded pictures are RGBA, top row first, like the frame's pixels.
class ImageCodec {
public:
    // Pictures larger than this on either side are refused when decoding, so
    // a corrupt header cannot ask for gigabytes.
    static constexpr int MAX_SIDE = 16384;

    // Whether the picture has pixels and exactly four bytes for each of them;
    // when not, `error` says what is wrong.
    static bool CheckPicture(const engine::PixelImage& image, std::string& error);
    // PNG bytes of the picture, with its alpha channel or as plain RGB.
    // Nothing (and `error` says why) when the picture is empty or inconsistent.
    static std::optional<std::vector<std::uint8_t>> EncodePng(const engine::PixelImage& image, bool alpha,
                                                              std::string& error);
    // Decodes PNG or JPEG bytes, whichever their signature shows.
    static std::optional<engine::PixelImage> Decode(std::span<const std::uint8_t> bytes, std::string& error);
    static std::optional<engine::PixelImage> DecodePng(std::span<const std::uint8_t> bytes,
                                                       std::string& error);
    static std::optional<engine::PixelImage> DecodeJpeg(std::span<const std::uint8_t> bytes,
                                                        std::string& error);
};
