/*
 * Builds a complete WAV image in memory, then puts it on disk in one step. The header states sizes
 * up front, so the sample count is checked before anything is written. Fields go through the two
 * Put helpers, which fix the byte order whatever the host uses.
 */
#include "WavWriter.h"

#include <fstream>
#include <string>

namespace sounds {
namespace {

// Low byte first, as RIFF requires: 0x1234 is stored as 34 12.
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}

}  // namespace

std::optional<std::uintmax_t> WriteWav(const std::filesystem::path& path, const Pcm16& pcm) {
    const std::uint64_t dataBytes = pcm.samples.size() * 2u;
    // RIFF sizes are 32-bit; refuse rather than write a header that lies.
    if (dataBytes > 0xffffffffu - 36u || pcm.channels < 1 || pcm.sampleRate < 1) return std::nullopt;

    std::string bytes;
    bytes.reserve(44 + dataBytes);
    const auto channels = static_cast<std::uint16_t>(pcm.channels);
    const auto rate = static_cast<std::uint32_t>(pcm.sampleRate);
    bytes += "RIFF";
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data chunk
    // header, then the samples.
    PutU32(bytes, static_cast<std::uint32_t>(36 + dataBytes));
    bytes += "WAVE";
    bytes += "fmt ";
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // integer PCM
    PutU16(bytes, channels);
    PutU32(bytes, rate);
    // Bytes per second: 22050 Hz stereo gives 22050 * 2 * 2 = 88200.
    PutU32(bytes, rate * channels * 2u);
    PutU16(bytes, static_cast<std::uint16_t>(channels * 2u));
    PutU16(bytes, 16);
    bytes += "data";
    PutU32(bytes, static_cast<std::uint32_t>(dataBytes));
    for (std::int16_t s : pcm.samples)
        PutU16(bytes, static_cast<std::uint16_t>(s));

    // Write beside the target and rename, so an interrupted build never leaves
    // a truncated file that looks up to date.
    std::filesystem::path temp = path;
    temp += ".part";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) return std::nullopt;
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk may only show up here; the check has to come
        // after it.
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return std::nullopt;
        }
    }
    std::error_code error;
    // Replaces an existing target. The temporary file sits in the same folder, so the rename does
    // not have to cross file systems.
    std::filesystem::rename(temp, path, error);
    if (error) {
        std::filesystem::remove(temp, error);
        return std::nullopt;
    }
    return bytes.size();
}

}  // namespace sounds
