/*
 * Encodes 16-bit audio to Ogg Vorbis in memory and then writes the bytes to a file. Samples go
 * through the encoder in chunks, finished blocks become packets, packets are gathered into pages,
 * and pages are appended to a string. `Encoder` ties the library's state to its own lifetime, and
 * one object encodes one stream.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace sounds {
namespace {

// Owns the encoder's state for one stream.
class Encoder {
public:
    Encoder(const Pcm16& pcm, float quality) {
        vorbis_info_init(&m_info);
        // The library refuses unsupported combinations of rate, channels and quality. In that case
        // the other structures are never set up, and `m_ready` tells `Encode` and the destructor
        // so.
        m_ready = vorbis_encode_init_vbr(&m_info, pcm.channels, pcm.sampleRate, quality) == 0;
        if (!m_ready) return;
        vorbis_comment_init(&m_comment);
        vorbis_comment_add_tag(&m_comment, "ENCODER", "speed sounds");
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        // A fixed serial number keeps the files the same from build to build.
        ogg_stream_init(&m_stream, 0x53504544);
    }
    // The library's structures hold pointers to one another and to memory they own, so a copy
    // would point into the old object and free the same memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder() {
        if (m_ready) {
            // Cleared in the reverse order of setup, because the later structures depend on the
            // earlier ones. `m_info` is initialised even when setup fails, so it is cleared in
            // both cases.
            ogg_stream_clear(&m_stream);
            vorbis_block_clear(&m_block);
            vorbis_dsp_clear(&m_dsp);
            vorbis_comment_clear(&m_comment);
        }
        vorbis_info_clear(&m_info);
    }

    bool Encode(const Pcm16& pcm, std::string& out) {
        if (!m_ready) return false;
        ogg_packet header, comment, code;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &header, &comment, &code);
        ogg_stream_packetin(&m_stream, &header);
        ogg_stream_packetin(&m_stream, &comment);
        ogg_stream_packetin(&m_stream, &code);
        // The headers stand on pages of their own, as players expect.
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page) != 0)
            Append(page, out);

        const int channels = pcm.channels;
        const std::size_t frames = pcm.samples.size() / static_cast<std::size_t>(channels);
        constexpr std::size_t kChunk = 4096;
        for (std::size_t first = 0; first < frames; first += kChunk) {
            const std::size_t n = std::min(kChunk, frames - first);
            // The library lends this buffer for one write, so it is requested anew for each chunk.
            // It has one array per channel, while the input is interleaved. Dividing by 32768 maps
            // the 16-bit range to -1 up to just under 1.
            float** buffer = vorbis_analysis_buffer(&m_dsp, static_cast<int>(n));
            for (std::size_t f = 0; f < n; ++f)
                for (int c = 0; c < channels; ++c)
                    buffer[c][f] = pcm.samples[(first + f) * static_cast<std::size_t>(channels) +
                                               static_cast<std::size_t>(c)] /
                                   32768.0f;
            vorbis_analysis_wrote(&m_dsp, static_cast<int>(n));
            Drain(out);
        }
        // Writing zero samples marks the end of the stream. The encoder still holds back samples
        // at this point, so another `Drain` is needed to collect the last blocks.
        vorbis_analysis_wrote(&m_dsp, 0);
        Drain(out);
        // Pushes out packets still waiting for a page to fill.
        while (ogg_stream_flush(&m_stream, &page) != 0)
            Append(page, out);
        return true;
    }

private:
    static void Append(const ogg_page& page, std::string& out) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    }

    // Takes out every block the encoder has ready and returns when it needs more input, so it must
    // run after each write. One block may yield no packet or several, hence the inner loop.
    void Drain(std::string& out) {
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1) {
                ogg_stream_packetin(&m_stream, &packet);
                ogg_page page;
                // The first audio packet gets a page of its own, so that no
                // page is both the stream's first and its last: decoders read
                // the first page's position as the start and the last one's as
                // the end, and a short sound would otherwise have one page.
                const bool first = !m_firstAudioPage;
                m_firstAudioPage = true;
                if (first) {
                    while (ogg_stream_flush(&m_stream, &page) != 0)
                        Append(page, out);
                }
                while (ogg_stream_pageout(&m_stream, &page) != 0)
                    Append(page, out);
            }
        }
    }

    vorbis_info m_info{};
    vorbis_comment m_comment{};
    vorbis_dsp_state m_dsp{};
    vorbis_block m_block{};
    ogg_stream_state m_stream{};
    bool m_ready = false;
    bool m_firstAudioPage = false;
};

}  // namespace

// Returns the number of bytes written, or nothing on failure. The file is opened only after
// encoding has succeeded, so a failed encode leaves an existing file untouched.
std::optional<std::uintmax_t> WriteOgg(const std::filesystem::path& path, const Pcm16& pcm, float quality) {
    if (pcm.channels < 1 || pcm.sampleRate < 1 || pcm.samples.empty()) return std::nullopt;
    std::string bytes;
    Encoder encoder(pcm, quality);
    if (!encoder.Encode(pcm, bytes)) return std::nullopt;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check flushes buffered data, so a late write error, such as a full disk,
    // is caught as well as a failed open.
    out.close();
    if (!out) return std::nullopt;
    return bytes.size();
}

}  // namespace sounds
