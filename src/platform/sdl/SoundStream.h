#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct OggVorbis_File;
struct _SDL_AudioStream;

namespace sdl {

// An Ogg Vorbis sound decoded while it plays, a little at a time, into the
// output's sample format. The samples are those that decoding the whole file
// into memory gives (the same decoder and converter, fed in pieces), so a
// looping stream repeats exactly as a decoded copy does: at the end the
// converter is drained and the file read again from its first sample.
class SoundStream {
public:
    // The output's format, as SDL describes it (e.g. 44100, AUDIO_S16SYS, 2).
    struct Format {
        int frequency = 0;
        std::uint16_t sampleFormat = 0;
        int channels = 0;
    };

    // Null when the file cannot be opened as Ogg Vorbis or converted.
    static std::unique_ptr<SoundStream> Open(const std::filesystem::path& file, const Format& output,
                                             bool loop);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Fills `bytes` bytes with what comes next; after the end of a stream that
    // does not loop, with silence. Returns how many bytes were sound.
    int Read(std::uint8_t* out, int bytes);
    // A stream that does not loop has given all its sound.
    bool finished() const { return m_finished; }

private:
    SoundStream() = default;
    // Decodes more of the file into the converter; false at the end of the file.
    bool Decode();
    void Rewind();

    std::unique_ptr<OggVorbis_File> m_file;
    _SDL_AudioStream* m_converter = nullptr;
    std::vector<char> m_buffer;
    bool m_loop = false;
    bool m_drained = false;  // the converter was flushed at the end of the file
    bool m_finished = false;
};

}  // namespace sdl
