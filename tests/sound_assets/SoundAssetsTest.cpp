/*
 * Checks the sound files on disk as data, without playing them. Each test walks a list of names,
 * decodes every file through Load into a WavFile, and asserts on its format, length, level or
 * ends. Peak, Rms and MeanLevel reduce the samples to the numbers that are compared. The tests
 * share only the constant lists and paths, so they can run in any order, and SCOPED_TRACE puts the
 * sound's name into each failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "WavFile.h"

namespace {

const std::filesystem::path ASSETS = SPEED_ASSET_DIR;
constexpr double FULL_SCALE = 32767.0;

// In sound-ID order, DECIDE (0) to CARD_PICK (11).
const std::vector<std::string> EFFECTS = {"decide", "cancel",       "select",   "warning",
                                          "ready",  "fail",         "success",  "win",
                                          "lose",   "card_handout", "card_put", "card_pick"};
const std::vector<std::string> LOOPS = {"Piano Loop 04", "Piano Loop 06", "Piano Loop 08"};

// A file that cannot be read records a failure and yields an empty WavFile with zero rate,
// channels and frames. Callers go on with it, so a test must check Frames() before it uses At,
// which does not check its index.
WavFile Load(const std::filesystem::path& path) {
    std::string error;
    std::optional<WavFile> wav = path.extension() == ".ogg" ? ReadOgg(path, error) : ReadWav(path, error);
    if (!wav) {
        ADD_FAILURE() << path << ": " << error;
        return {};
    }
    return *wav;
}

std::filesystem::path EffectPath(const std::string& name) {
    return ASSETS / "Sound" / "SE" / "2D" / (name + ".ogg");
}
std::filesystem::path LoopPath(const std::string& name) {
    return ASSETS / "Sound" / "BGM" / (name + ".ogg");
}

// Widening to int before the absolute value lets -32768 count as 32768, which has no 16-bit
// counterpart.
int Peak(const WavFile& wav) {
    int peak = 0;
    for (std::int16_t s : wav.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Root mean square in sample units over all channels: the samples 3 and 4 give sqrt(25 / 2), about
// 3.54. A range that runs past the end is cut short, and an empty one gives 0 instead of dividing
// by zero.
double Rms(const WavFile& wav, std::size_t firstFrame, std::size_t frames) {
    double energy = 0.0;
    std::size_t count = 0;
    for (std::size_t f = firstFrame; f < std::min(firstFrame + frames, wav.Frames()); ++f) {
        for (int c = 0; c < wav.channels; ++c, ++count)
            energy += std::pow(wav.At(f, c), 2);
    }
    return count > 0 ? std::sqrt(energy / static_cast<double>(count)) : 0.0;
}

// Mean absolute level over a stretch of frames, as a fraction of full scale.
double MeanLevel(const WavFile& wav, std::size_t firstFrame, std::size_t frames) {
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t f = firstFrame; f < std::min(firstFrame + frames, wav.Frames()); ++f) {
        for (int c = 0; c < wav.channels; ++c, ++count)
            sum += std::abs(static_cast<int>(wav.At(f, c)));
    }
    // A mean absolute sample of 328 comes out as about 0.01.
    return count > 0 ? sum / static_cast<double>(count) / FULL_SCALE : 0.0;
}

TEST(SoundEffectFiles, AreShortMono44kPcm) {
    for (const std::string& name : EFFECTS) {
        SCOPED_TRACE(name);
        const WavFile wav = Load(EffectPath(name));
        EXPECT_EQ(wav.sampleRate, 44100);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bitsPerSample, 16);
        EXPECT_GT(wav.Seconds(), 0.03);
        EXPECT_LT(wav.Seconds(), 2.0);
    }
}

TEST(SoundEffectFiles, PeakNearMinus3DbWithoutClipping) {
    for (const std::string& name : EFFECTS) {
        SCOPED_TRACE(name);
        const int peak = Peak(Load(EffectPath(name)));
        // The window below is narrower, so this check adds only the plainer message.
        EXPECT_LT(peak, 32767) << "clipped";
        // -3 dBFS is 23197; allow a dB either side.
        EXPECT_GT(peak, 20675);
        // One dB is a factor of about 1.122: 23197 / 1.122 is about 20675 and 23197 * 1.122 about
        // 26028.
        EXPECT_LT(peak, 26028);
    }
}

TEST(SoundEffectFiles, StartAndEndAtSilenceWithoutCutTails) {
    for (const std::string& name : EFFECTS) {
        SCOPED_TRACE(name);
        const WavFile wav = Load(EffectPath(name));
        // Must be fatal: on an empty file Frames() - 1 would wrap round and At would read outside
        // the samples.
        ASSERT_GT(wav.Frames(), 100u);
        // 328 is about 1% of full scale.
        EXPECT_LE(std::abs(static_cast<int>(wav.At(0, 0))), 328) << "first sample";
        EXPECT_LE(std::abs(static_cast<int>(wav.At(wav.Frames() - 1, 0))), 328) << "last sample";
        // A sound cut off while still ringing ends in a click even if its very
        // last sample happens to be small.
        const auto millisecond = static_cast<std::size_t>(wav.sampleRate / 1000);
        // At 44100 Hz a millisecond is 44 frames, fewer than the 100 required above, so the
        // subtraction cannot wrap.
        EXPECT_LT(MeanLevel(wav, wav.Frames() - millisecond, millisecond), 0.01) << "last millisecond";
        EXPECT_LT(MeanLevel(wav, 0, 8), 0.02) << "first eight samples";
    }
}

TEST(MusicLoopFiles, AreLoopLengthPcmUnderThreeMegabytes) {
    for (const std::string& name : LOOPS) {
        SCOPED_TRACE(name);
        const WavFile wav = Load(LoopPath(name));
        EXPECT_TRUE(wav.sampleRate == 22050 || wav.sampleRate == 44100) << wav.sampleRate;
        EXPECT_TRUE(wav.channels == 1 || wav.channels == 2) << wav.channels;
        EXPECT_EQ(wav.bitsPerSample, 16);
        EXPECT_GE(wav.Seconds(), 15.0);
        EXPECT_LE(wav.Seconds(), 30.0);
        // This limits the compressed file on disk, 3145728 bytes, while the length above comes
        // from the decoded samples.
        EXPECT_LE(std::filesystem::file_size(LoopPath(name)), 3u * 1024u * 1024u);
    }
}

TEST(AssetFolder, HoldsEverythingInOneAndAHalfMegabytes) {
    std::uintmax_t bytes = 0;
    // Counts every regular file below the folder, whatever its type, against 1572864 bytes.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ASSETS))
        if (entry.is_regular_file()) bytes += entry.file_size();
    EXPECT_LE(bytes, 1536u * 1024u);
    // No uncompressed copy of a sound is left behind.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ASSETS / "Sound"))
        EXPECT_NE(entry.path().extension(), ".wav") << entry.path();
}

TEST(MusicLoopFiles, AreAudibleWithoutClipping) {
    for (const std::string& name : LOOPS) {
        SCOPED_TRACE(name);
        const WavFile wav = Load(LoopPath(name));
        EXPECT_LT(Peak(wav), 32767) << "clipped";
        // The limit is about 983 in sample units, the same units Rms returns.
        EXPECT_GT(Rms(wav, 0, wav.Frames()), 0.03 * FULL_SCALE) << "quieter than -30 dBFS";
    }
}

TEST(MusicLoopFiles, LastFrameFlowsIntoFirst) {
    // Joining two unrelated moments of the music usually jumps several times
    // the typical step between neighbouring frames; a continuous seam does not.
    for (const std::string& name : LOOPS) {
        SCOPED_TRACE(name);
        const WavFile wav = Load(LoopPath(name));
        ASSERT_GT(wav.Frames(), 2u);
        // Samples are interleaved, so each channel is compared with itself; neighbours in the
        // vector may belong to different channels.
        for (int c = 0; c < wav.channels; ++c) {
            double energy = 0.0;
            for (std::size_t f = 1; f < wav.Frames(); ++f)
                energy += std::pow(wav.At(f, c) - wav.At(f - 1, c), 2);
            const double typicalStep = std::sqrt(energy / static_cast<double>(wav.Frames() - 1));
            const int jump = std::abs(wav.At(0, c) - wav.At(wav.Frames() - 1, c));
            // With a typical step of 400 a jump of up to 801 passes. The added 1 leaves room for
            // rounding in a nearly constant channel, whose typical step is close to 0.
            EXPECT_LE(jump, 2.0 * typicalStep + 1.0) << "channel " << c << ", typical step " << typicalStep;
        }
    }
}

TEST(MusicLoopFiles, DoNotFadeAtTheSeam) {
    // A loop faded out at its end and in at its start has no click, but an
    // audible dip every time it repeats.
    for (const std::string& name : LOOPS) {
        SCOPED_TRACE(name);
        const WavFile wav = Load(LoopPath(name));
        const auto quarterSecond = static_cast<std::size_t>(wav.sampleRate / 4);
        ASSERT_GT(wav.Frames(), 2 * quarterSecond);
        // The ends are measured against the loop's own level, so a quiet loop is judged like a
        // loud one.
        const double whole = Rms(wav, 0, wav.Frames());
        EXPECT_GT(Rms(wav, 0, quarterSecond), 0.2 * whole) << "start";
        EXPECT_GT(Rms(wav, wav.Frames() - quarterSecond, quarterSecond), 0.2 * whole) << "end";
    }
}

}  // namespace
