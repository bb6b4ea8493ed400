/*
 * Turns WAV and Ogg Vorbis files into the same form, interleaved signed 16-bit samples with their
 * rate and channel count. ReadWav loads the whole file and walks its RIFF chunks, taking numbers
 * out with U32 and U16, while ReadOgg leaves the decoding to vorbisfile and gathers its output.
 * Both return nothing and set the error text on failure, and leave that text untouched on success.
 */
#include "WavFile.h"

#include <vorbis/vorbisfile.h>

#include <fstream>

namespace {

// Little-endian, put together byte by byte so that host byte order and alignment do not matter: 44
// AC 00 00 gives 44100. Going through unsigned char stops bytes above 7F from being sign-extended.
// The caller must make sure that four bytes exist at this offset.
std::uint32_t U32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

std::optional<WavFile> ReadWav(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::string bytes;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        file.read(bytes.data(), size);
    }
    // Catches a failed seek as well as a short read. An empty file gets past here and is refused
    // by the 12-byte check.
    if (!file) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    // The RIFF size leaves out its own 8-byte header, so a 1044-byte file must say 1036. Cut-off
    // files and trailing bytes are both refused.
    if (U32(bytes, 4) != bytes.size() - 8) {
        error = "RIFF size " + std::to_string(U32(bytes, 4)) + " does not match the file size " +
                std::to_string(bytes.size());
        return std::nullopt;
    }

    WavFile wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Comparing with the bytes that remain avoids a sum that could overflow; the loop
        // condition guarantees that body is not past the end.
        if (size > bytes.size() - body) {
            error = "chunk \"" + id + "\" runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt ") {
            // The size is tested first, so the fields read below lie inside the chunk.
            if (size < 16 || U16(bytes, body) != 1) {
                error = "format is not integer PCM";
                return std::nullopt;
            }
            wav.channels = U16(bytes, body + 2);
            wav.sampleRate = static_cast<int>(U32(bytes, body + 4));
            const std::uint32_t byteRate = U32(bytes, body + 8);
            const std::uint16_t blockAlign = U16(bytes, body + 12);
            wav.bitsPerSample = U16(bytes, body + 14);
            // Stereo at 44100 Hz must have a block of 4 bytes and a byte rate of 176400.
            if (wav.bitsPerSample != 16 || wav.channels < 1 || blockAlign != wav.channels * 2 ||
                byteRate != static_cast<std::uint32_t>(wav.sampleRate) * blockAlign) {
                error = "format fields are inconsistent or not 16-bit";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            // The frame check below divides by the channel count, which is known only from the
            // format chunk.
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return std::nullopt;
            }
            if (size % (2u * static_cast<unsigned>(wav.channels)) != 0) {
                error = "data size is not a whole number of frames";
                return std::nullopt;
            }
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i) {
                wav.samples[i] = static_cast<std::int16_t>(U16(bytes, body + 2 * i));
            }
            // The first data chunk ends the search; whatever follows it is not looked at.
            return wav;
        }
        // An unknown chunk is skipped: one of size 5 takes 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

std::optional<WavFile> ReadOgg(const std::filesystem::path& path, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(path.string().c_str(), &vf) != 0) {
        error = "not a readable Ogg Vorbis file";
        return std::nullopt;
    }
    WavFile wav;
    const vorbis_info* info = ov_info(&vf, -1);
    // The values are copied because the info belongs to vf and goes away with ov_clear.
    wav.sampleRate = static_cast<int>(info->rate);
    wav.channels = info->channels;
    wav.bitsPerSample = 16;
    char buffer[8192];
    int section = 0;
    for (;;) {
        // Asks for little-endian, 2-byte, signed samples, matching how the bytes are joined below.
        // The result is a byte count, often less than the buffer; 0 means the end and a negative
        // value an error.
        const long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            error = "damaged Vorbis stream";
            // Once opened, vf has to be cleared on every way out, here and after the loop.
            ov_clear(&vf);
            return std::nullopt;
        }
        for (long i = 0; i + 1 < n; i += 2)
            wav.samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(buffer[i]) |
                                                            static_cast<unsigned char>(buffer[i + 1]) << 8));
    }
    ov_clear(&vf);
    return wav;
}
