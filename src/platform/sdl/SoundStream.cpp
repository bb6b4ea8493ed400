#include "platform/sdl/SoundStream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstring>

namespace sdl {

namespace {

// Bytes of the file decoded at a time: a few milliseconds of sound.
constexpr int kDecodeBytes = 4096;

}  // namespace

std::unique_ptr<SoundStream> SoundStream::Open(const std::filesystem::path& file, const Format& output,
                                               bool loop) {
    std::unique_ptr<SoundStream> stream(new SoundStream);
    stream->m_file = std::make_unique<OggVorbis_File>();
    if (ov_fopen(file.c_str(), stream->m_file.get()) != 0) {
        stream->m_file.reset();
        return nullptr;
    }
    const vorbis_info* info = ov_info(stream->m_file.get(), -1);
    if (!info || info->channels <= 0 || info->rate <= 0) return nullptr;
    stream->m_converter =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                           output.sampleFormat, static_cast<Uint8>(output.channels), output.frequency);
    if (!stream->m_converter) return nullptr;
    stream->m_buffer.resize(kDecodeBytes);
    stream->m_loop = loop;
    return stream;
}

SoundStream::~SoundStream() {
    if (m_converter) SDL_FreeAudioStream(m_converter);
    if (m_file) ov_clear(m_file.get());
}

bool SoundStream::Decode() {
    constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    for (;;) {
        int section = 0;
        const long n = ov_read(m_file.get(), m_buffer.data(), static_cast<int>(m_buffer.size()), kBigEndian,
                               2, 1, &section);
        if (n == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        if (n <= 0) return false;
        if (SDL_AudioStreamPut(m_converter, m_buffer.data(), static_cast<int>(n)) != 0) return false;
        return true;
    }
}

void SoundStream::Rewind() {
    // A fresh converter state and the file's first sample: the next lap gives
    // exactly the samples of the first.
    SDL_AudioStreamClear(m_converter);
    m_drained = false;
    if (ov_pcm_seek(m_file.get(), 0) != 0) m_finished = true;
}

int SoundStream::Read(std::uint8_t* out, int bytes) {
    int done = 0;
    bool lapWithoutSound = false;
    while (done < bytes && !m_finished) {
        const int got = SDL_AudioStreamGet(m_converter, out + done, bytes - done);
        if (got < 0) {
            m_finished = true;
            break;
        }
        done += got;
        if (got > 0) {
            lapWithoutSound = false;
            continue;
        }
        if (!m_drained) {
            if (!Decode()) {
                SDL_AudioStreamFlush(m_converter);
                m_drained = true;
            }
            continue;
        }
        // The end of the file, with everything converted given out.
        if (!m_loop || lapWithoutSound) {
            m_finished = true;  // (a file without a sample would loop for ever)
            break;
        }
        lapWithoutSound = true;
        Rewind();
    }
    // 16-bit signed output: silence is zero.
    std::memset(out + done, 0, static_cast<std::size_t>(bytes - done));
    return done;
}

}  // namespace sdl
