// A long sound decoded while it plays gives the samples of its decoded copy.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/sdl/SoundStream.h"
#include "platform/vorbis/OggLength.h"

namespace {

namespace fs = std::filesystem;
using sdl::SoundStream;

const fs::path ASSETS = SPEED_ASSET_DIR;
const fs::path TRACK = ASSETS / "Sound/BGM/Piano Loop 06.ogg";

// The mixer open on a silent output, and the track decoded whole by it: what
// the stream must give.
class SoundStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0)
            GTEST_SKIP() << "no dummy audio output";
        int frequency = 0, channels = 0;
        Uint16 sampleFormat = 0;
        // The format is read back from the mixer and not assumed from the request. Mix_LoadWAV
        // converts to this format, so a stream opened with it can be compared byte for byte.
        Mix_QuerySpec(&frequency, &sampleFormat, &channels);
        format = {frequency, sampleFormat, channels};
        Mix_Chunk* chunk = Mix_LoadWAV(TRACK.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // Copied, because Mix_FreeChunk releases the chunk's buffer.
        decoded.assign(chunk->abuf, chunk->abuf + chunk->alen);
        Mix_FreeChunk(chunk);
    }
    void TearDown() override {
        // The reverse of SetUp: the mixer lets go of its device before SDL's audio is shut down.
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ::unsetenv("SDL_AUDIODRIVER");
    }

    // `bytes` of the stream, read in pieces of `piece` bytes (the mixer asks
    // for what its callback needs, rarely a whole number of pieces).
    static std::vector<std::uint8_t> ReadAll(SoundStream& stream, std::size_t bytes, int piece) {
        std::vector<std::uint8_t> out(bytes);
        for (std::size_t at = 0; at < bytes; at += static_cast<std::size_t>(piece)) {
            // The last piece is cut to what is left: 10000 bytes in pieces of 4096 are read as
            // 4096, 4096 and 1808.
            const int n =
                static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(piece), bytes - at));
            stream.Read(out.data() + at, n);
        }
        return out;
    }

    SoundStream::Format format;
    std::vector<std::uint8_t> decoded;
};

TEST_F(SoundStreamTest, ALoopRepeatsTheDecodedSamplesExactlyLapAfterLap) {
    // With 16-bit stereo a frame takes 4 bytes, so 1996 bytes are 499 frames, which puts the read
    // boundaries elsewhere than the two powers of two do.
    for (int piece : {2048, 4096, 1996}) {
        auto stream = SoundStream::Open(TRACK, format, true);
        ASSERT_NE(stream, nullptr);
        const std::size_t lap = decoded.size();
        // The 4096 bytes beyond two laps show that the second seam joins up like the first. A
        // sample lost or doubled at a seam would shift all that follows and fail the comparison.
        std::vector<std::uint8_t> played = ReadAll(*stream, 2 * lap + 4096, piece);
        for (int n = 0; n < 2; ++n)
            EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), played.begin() + n * lap))
                << "lap " << n + 1 << " read in pieces of " << piece;
        EXPECT_TRUE(std::equal(played.begin() + 2 * lap, played.end(), decoded.begin()))
            << "the third lap begins at the first sample again";
        EXPECT_FALSE(stream->finished());
    }
}

TEST_F(SoundStreamTest, ASinglePlayEndsWithSilenceAfterItsLastSample) {
    auto stream = SoundStream::Open(TRACK, format, false);
    ASSERT_NE(stream, nullptr);
    std::vector<std::uint8_t> played = ReadAll(*stream, decoded.size(), 4096);
    EXPECT_EQ(played, decoded);
    // Filled with 0x55 so that the zeros found afterwards must have been written by Read, which
    // returns 0 here but still clears the buffer.
    std::vector<std::uint8_t> after(4096, 0x55);
    EXPECT_EQ(stream->Read(after.data(), static_cast<int>(after.size())), 0);
    EXPECT_TRUE(stream->finished());
    EXPECT_EQ(after, std::vector<std::uint8_t>(4096, 0));
}

TEST_F(SoundStreamTest, OnlyOggVorbisFilesOpen) {
    // value_or turns a length that couldn't be read into 0, which fails the comparison instead of
    // throwing.
    EXPECT_NEAR(vorbis::OggSeconds(TRACK).value_or(0.0), 19.2, 0.01);
    // One path doesn't exist and the other is a real file of another kind; both must come back
    // empty.
    for (const fs::path& file : {ASSETS / "Sound/BGM/no such track.ogg", ASSETS / "cards/s01.png"}) {
        EXPECT_EQ(SoundStream::Open(file, format, true), nullptr) << file;
        EXPECT_FALSE(vorbis::OggSeconds(file)) << file;
    }
}

}  // namespace
