/*
 * Makes a random UUID as text: sixteen bytes come from the random device, or from a generator
 * seeded with the clocks when that fails, then the version and variant bits are forced and the
 * bytes written as hex.
 */
#include "save/Uuid.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <random>

namespace {

void FillFromDevice(std::array<std::uint8_t, 16>& bytes) {
    std::random_device device;
    for (size_t i = 0; i < bytes.size(); i += 4) {
        // Each 32-bit word fills four bytes, lowest first: 0x11223344 gives 44 33 22 11. Sixteen
        // is a multiple of four, so the inner loop stays inside the array.
        std::uint32_t word = device();
        for (size_t j = 0; j < 4; ++j)
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
}

std::array<std::uint8_t, 16> RandomBytes() {
    std::array<std::uint8_t, 16> bytes{};
#if defined(__cpp_exceptions)
    try {
        FillFromDevice(bytes);
        return bytes;
    } catch (...) {
        // No entropy source: the clock and an address still make a collision
        // between two installations very unlikely.
    }
#else
    // The browser's WASI random source is the page's crypto, always there.
    FillFromDevice(bytes);
    // Sixteen zero bytes count as no answer, and the seeded generator takes over.
    if (bytes != std::array<std::uint8_t, 16>{}) return bytes;
#endif
    std::seed_seq seed{
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()),
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&bytes))};
    std::mt19937_64 generator(seed);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(generator());
    return bytes;
}

}  // namespace

std::string Uuid::NewV4() {
    auto bytes = RandomBytes();
    // Only the top bits are replaced: 0xab becomes 0x4b here, and 0xff in byte 8 becomes 0xbf, so
    // the third group starts with 4 and the fourth with 8, 9, a or b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes give groups of 8-4-4-4-12 digits, 32 digits and 4 dashes,
        // which is the 36 reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0f];
    }
    return text;
}
