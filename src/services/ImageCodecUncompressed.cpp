// ImageCodec for builds without libpng and libjpeg (the browser's): PNG is
// written with stored (uncompressed) deflate blocks, which every PNG reader
// takes; reading pictures back is not offered.
#include <array>
#include <cstring>

#include "services/ImageCodec.h"

namespace {

// Built on the first call and shared afterwards; initialization of a local static runs once even
// with several threads.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // One step per bit, lowest first. Entry 128 shifts down to 1 in seven steps, and the
            // eighth turns it into 0xedb88320.
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Returns the running value without the final inversion, which Chunk applies.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0xffffffffu) {
    const auto& table = CrcTable();
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);
    return crc;
}

// Most significant byte first, as PNG and the zlib trailer need: 300 becomes 00 00 01 2c.
void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    // Marks the type's first byte, because the CRC covers type and data but not the length. With
    // empty data, as for IEND, the length is 0 and the CRC covers the type alone.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc(&out[start], out.size() - start) ^ 0xffffffffu);
}

// A zlib stream of stored blocks (at most 65535 bytes each) around `raw`.
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw) {
    // The largest length that fits a stored block's 16-bit field.
    constexpr std::size_t kBlock = 65535;
    std::vector<std::uint8_t> out;
    // Five bytes of block header for each full block; the 16 spare bytes cover a last block's
    // header, the two zlib header bytes and the four checksum bytes.
    out.reserve(raw.size() + raw.size() / kBlock * 5 + 16);
    // Names deflate with a 32 KiB window. The second byte makes the pair a multiple of 31, as zlib
    // requires: 0x7801 = 31 * 991.
    out.push_back(0x78);
    out.push_back(0x01);
    std::size_t at = 0;
    // Runs at least once, so even empty input gets a final block. 70000 bytes give blocks of 65535
    // and 4465.
    do {
        const std::size_t n = std::min(kBlock, raw.size() - at);
        const bool last = at + n == raw.size();
        // The low bit flags the last block and the next two, both zero, mean stored; the rest pads
        // to a byte boundary.
        out.push_back(last ? 1 : 0);
        // Length, then its complement, each low byte first, unlike PutBig32: 300 is written as 2c
        // 01 d3 fe.
        out.push_back(static_cast<std::uint8_t>(n));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        out.push_back(static_cast<std::uint8_t>(~n));
        out.push_back(static_cast<std::uint8_t>(~n >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 over the raw bytes, without the block headers. A single byte of 1 gives a = 2 and b
    // = 2, so 0x00020002.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    PutBig32(out, (b << 16) | a);
    return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ImageCodec::EncodePng(const engine::PixelImage& image, bool alpha,
                                                               std::string& error) {
    if (!CheckPicture(image, error)) return std::nullopt;
    const auto width = static_cast<std::size_t>(image.width);
    const auto height = static_cast<std::size_t>(image.height);
    const std::size_t channels = alpha ? 4u : 3u;
    // Each row: filter type 0 (none), then its pixels.
    std::vector<std::uint8_t> raw;
    // The exact size: 3 by 2 pixels in RGB take 2 * (1 + 9) = 20 bytes.
    raw.reserve(height * (1 + width * channels));
    for (std::size_t y = 0; y < height; ++y) {
        raw.push_back(0);
        // The source always has four bytes per pixel, whatever `channels` says about the output.
        const std::uint8_t* row = &image.rgba[y * width * 4u];
        if (alpha) {
            raw.insert(raw.end(), row, row + width * 4u);
        } else {
            for (std::size_t x = 0; x < width; ++x)
                raw.insert(raw.end(), row + x * 4u, row + x * 4u + 3u);
        }
    }

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(width));
    PutBig32(header, static_cast<std::uint32_t>(height));
    header.push_back(8);                     // bits per channel
    header.push_back(alpha ? 6 : 2);         // RGBA or RGB
    header.insert(header.end(), {0, 0, 0});  // deflate, adaptive filters, no interlace
    // IHDR must be the first chunk and IEND the last; the header's 13 bytes are two sizes of four
    // and five single bytes.
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", StoredZlib(raw));
    Chunk(png, "IEND", {});
    return png;
}

std::optional<engine::PixelImage> ImageCodec::Decode(std::span<const std::uint8_t>, std::string& error) {
    error = "this build reads no pictures";
    return std::nullopt;
}

std::optional<engine::PixelImage> ImageCodec::DecodeJpeg(std::span<const std::uint8_t> bytes,
                                                         std::string& error) {
    return Decode(bytes, error);
}
