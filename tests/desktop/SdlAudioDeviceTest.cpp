#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <SDL2/SDL_mixer.h>

#include "engine/Log.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using sdl::SdlAudioDevice;

const fs::path ASSETS = SPEED_ASSET_DIR;

// SDL's "disk" driver writes the mixed output, 16-bit stereo, to a file at the
// pace of a real sound card, so a test can listen to what was played.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { OpenWith(2); }
    void OpenWith(int channels) {
        output = fs::temp_directory_path() / ("speed-audio-" + std::to_string(::getpid()) + ".raw");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        device = SdlAudioDevice::Open(ASSETS, false, channels);
        if (!device) GTEST_SKIP() << "SDL's disk audio driver is not available";
    }
    void TearDown() override {
        device.reset();
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_DISKAUDIODELAY");
        std::error_code ec;
        fs::remove(output, ec);
    }

    std::uintmax_t Written() const {
        std::error_code ec;
        auto n = fs::file_size(output, ec);
        return ec ? 0 : n;
    }
    // Loudest sample written between two byte offsets of the output.
    int PeakBetween(std::uintmax_t from, std::uintmax_t to) const {
        std::ifstream in(output, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from & ~std::uintmax_t{3}));
        std::vector<std::int16_t> samples((to - from) / 2);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        samples.resize(static_cast<std::size_t>(in.gcount() / 2));
        int peak = 0;
        for (auto s : samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }
    // Peak of the output over a stretch of time, after the mixer's buffers of
    // what was there before have drained.
    int ListenFor(std::chrono::milliseconds span) {
        std::this_thread::sleep_for(100ms);
        auto from = Written();
        std::this_thread::sleep_for(span);
        return PeakBetween(from, Written());
    }
    // The output written so far from a byte offset on: the driver goes on
    // writing silence while the device is open, faster than a byte-by-byte
    // reader keeps up with.
    std::vector<std::uint8_t> HeardFrom(std::uintmax_t offset) const {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(output, ec);
        if (ec || size <= offset) return {};
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size - offset));
        std::ifstream in(output, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return bytes;
    }
    // A music file decoded whole by the mixer, in the output's format.
    static std::vector<std::uint8_t> DecodedCopy(const fs::path& file) {
        Mix_Chunk* copy = Mix_LoadWAV(file.c_str());
        if (!copy) return {};
        std::vector<std::uint8_t> decoded(copy->abuf, copy->abuf + copy->alen);
        Mix_FreeChunk(copy);
        return decoded;
    }
    // Where the first sample frame with sound begins.
    static std::size_t FirstSound(const std::vector<std::uint8_t>& bytes, std::size_t frameBytes) {
        std::size_t at = 0;
        while (at < bytes.size() && bytes[at] == 0)
            ++at;
        return at - at % frameBytes;
    }

    fs::path output;
    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, LoadsResourcesByPathWithoutExtensionAndSharesThem) {
    auto decide = device->LoadClip("Sound/SE/2D/decide");
    ASSERT_NE(decide, nullptr);
    EXPECT_EQ(decide->name, "Sound/SE/2D/decide");
    // decide.ogg: 0.45 s of mono sound.
    EXPECT_NEAR(decide->length, 0.45, 0.01);
    EXPECT_EQ(device->LoadClip("Sound/SE/2D/decide"), decide);
    auto loop = device->LoadClip("Sound/BGM/Piano Loop 04");
    ASSERT_NE(loop, nullptr);
    EXPECT_GT(loop->length, 5.0f);
    EXPECT_NE(loop->handle, decide->handle);
    EXPECT_EQ(device->loadedSoundCount(), 2);
    EXPECT_EQ(device->decodedSoundCount(), 1) << "the music is decoded only while it plays";

    engine::LogCapture log;
    EXPECT_EQ(device->LoadClip("Sound/SE/2D/no_such_sound"), nullptr);
    EXPECT_EQ(device->LoadClip("../Sound/SE/2D/decide"), nullptr);
    EXPECT_EQ(device->LoadClip("/etc/passwd"), nullptr);
    EXPECT_EQ(device->loadedSoundCount(), 2);

    // Sounds nobody holds any more are freed on request, the others stay.
    decide.reset();
    device->UnloadUnused();
    EXPECT_EQ(device->loadedSoundCount(), 1);
    EXPECT_NE(device->LoadClip("Sound/SE/2D/decide"), nullptr);
}

TEST_F(SdlAudioDeviceTest, OneShotsOverlapAndStopEndsThemAll) {
    auto win = device->LoadClip("Sound/SE/2D/win");
    ASSERT_NE(win, nullptr);
    int a = device->CreateSource();
    int b = device->CreateSource();
    EXPECT_FALSE(device->IsPlaying(a));
    device->PlayOneShot(a, *win, 1.0f);
    device->PlayOneShot(a, *win, 1.0f);
    device->PlayOneShot(b, *win, 1.0f);
    EXPECT_TRUE(device->IsPlaying(a));
    EXPECT_TRUE(device->IsPlaying(b));
    EXPECT_GT(ListenFor(100ms), 1000);
    device->Stop(a);
    EXPECT_FALSE(device->IsPlaying(a));
    EXPECT_TRUE(device->IsPlaying(b)) << "stopping one source leaves the others sounding";
    device->DestroySource(b);
    EXPECT_FALSE(device->IsPlaying(b));
    EXPECT_EQ(ListenFor(100ms), 0);
}

TEST_F(SdlAudioDeviceTest, MoreOneShotsThanChannelsReplaceTheOldest) {
    auto lose = device->LoadClip("Sound/SE/2D/lose");
    ASSERT_NE(lose, nullptr);
    std::vector<int> sources;
    for (int i = 0; i < SdlAudioDevice::kChannels; ++i) {
        sources.push_back(device->CreateSource());
        device->PlayOneShot(sources.back(), *lose, 0.1f);
    }
    EXPECT_FALSE(device->IsPlaying(sources.front())) << "the oldest play gave way";
    EXPECT_TRUE(device->IsPlaying(sources.back()));
}

TEST_F(SdlAudioDeviceTest, LoopingSourceFollowsItsVolumeUntilStopped) {
    auto loop = device->LoadClip("Sound/BGM/Piano Loop 06");
    ASSERT_NE(loop, nullptr);
    int music = device->CreateSource();
    device->Play(music, *loop, true, 0.0f);
    EXPECT_TRUE(device->IsPlaying(music));
    EXPECT_EQ(ListenFor(200ms), 0) << "a source at volume 0 is silent";
    device->SetVolume(music, 1.0f);
    int loud = ListenFor(200ms);
    EXPECT_GT(loud, 1000);
    device->SetVolume(music, 0.25f);
    int soft = ListenFor(200ms);
    EXPECT_GT(soft, 0);
    EXPECT_LT(soft, loud);
    device->Stop(music);
    EXPECT_FALSE(device->IsPlaying(music));
    EXPECT_EQ(ListenFor(100ms), 0);
}

TEST_F(SdlAudioDeviceTest, TwoMusicSourcesSoundTogetherForACrossFade) {
    auto first = device->LoadClip("Sound/BGM/Piano Loop 04");
    auto second = device->LoadClip("Sound/BGM/Piano Loop 08");
    ASSERT_TRUE(first && second);
    int a = device->CreateSource();
    int b = device->CreateSource();
    device->Play(a, *first, true, 1.0f);
    device->Play(b, *second, true, 0.0f);
    EXPECT_TRUE(device->IsPlaying(a));
    EXPECT_TRUE(device->IsPlaying(b));
    device->Play(a, *first, true, 0.0f);  // restarts on its own channel
    device->SetVolume(b, 1.0f);
    EXPECT_TRUE(device->IsPlaying(a));
    device->Stop(a);
    EXPECT_TRUE(device->IsPlaying(b));
    EXPECT_GT(ListenFor(150ms), 1000);
}

TEST_F(SdlAudioDeviceTest, StreamedMusicSoundsAsItsDecodedCopyAndOnlyWhilePlaying) {
    const std::vector<std::uint8_t> decoded = DecodedCopy(ASSETS / "Sound/BGM/Piano Loop 06.ogg");
    ASSERT_FALSE(decoded.empty());

    auto loop = device->LoadClip("Sound/BGM/Piano Loop 06");
    ASSERT_NE(loop, nullptr);
    int music = device->CreateSource();
    for (int play = 0; play < 2; ++play) {
        const std::uintmax_t before = Written() & ~std::uintmax_t{3};
        device->Play(music, *loop, true, 1.0f);
        EXPECT_EQ(device->streamingCount(), 1);
        std::this_thread::sleep_for(400ms);

        // What was written since: silence, then the track from its first
        // sample, at full volume exactly as decoded (a second play starts
        // from the beginning again). The last piece may be half written.
        const std::vector<std::uint8_t> heard = HeardFrom(before);
        device->Stop(music);
        EXPECT_EQ(device->streamingCount(), 0) << "a stopped track holds no stream";
        std::this_thread::sleep_for(100ms);  // what was mixed before the stop is written out
        const std::size_t start = FirstSound(heard, 4);
        const std::size_t offset = FirstSound(decoded, 4);
        ASSERT_GT(heard.size(), start + 8192) << "play " << play + 1;
        const std::size_t compared = std::min(heard.size() - start - 4096, decoded.size() - offset);
        EXPECT_TRUE(std::equal(heard.begin() + static_cast<std::ptrdiff_t>(start),
                               heard.begin() + static_cast<std::ptrdiff_t>(start + compared),
                               decoded.begin() + static_cast<std::ptrdiff_t>(offset)))
            << "play " << play + 1;
    }
    device->DestroySource(music);
    loop.reset();
    device->UnloadUnused();
    EXPECT_EQ(device->loadedSoundCount(), 0);
}

// A 5.1 output: six 16-bit channels, 12 bytes a sample frame, and the disk
// driver writing about ten times faster than a sound card plays.
class SdlAudioDeviceSixChannelTest : public SdlAudioDeviceTest {
protected:
    void SetUp() override {
        ::setenv("SDL_DISKAUDIODELAY", "1", 1);
        OpenWith(6);
    }
};

TEST_F(SdlAudioDeviceSixChannelTest, ASinglePlayOfAStreamedTrackSoundsToItsLastSample) {
    int channels = 0;
    Mix_QuerySpec(nullptr, nullptr, &channels);
    ASSERT_EQ(channels, 6);
    const std::vector<std::uint8_t> decoded = DecodedCopy(ASSETS / "Sound/BGM/Piano Loop 06.ogg");
    ASSERT_FALSE(decoded.empty());
    const std::size_t offset = FirstSound(decoded, 12);
    ASSERT_TRUE(std::any_of(decoded.end() - 4096, decoded.end(), [](std::uint8_t b) { return b != 0; }))
        << "the track sounds up to its end";

    auto track = device->LoadClip("Sound/BGM/Piano Loop 06");
    ASSERT_NE(track, nullptr);
    ASSERT_GT(track->length, 8.0f) << "long enough to be streamed, and to cross many silence chunks";
    int music = device->CreateSource();
    device->Play(music, *track, false, 1.0f);
    ASSERT_EQ(device->streamingCount(), 1);
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (device->IsPlaying(music) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    ASSERT_FALSE(device->IsPlaying(music));
    std::this_thread::sleep_for(100ms);  // what was mixed last is written out

    const std::vector<std::uint8_t> heard = HeardFrom(0);
    const std::size_t start = FirstSound(heard, 12);
    const std::size_t length = decoded.size() - offset;
    ASSERT_GE(heard.size(), start + length);
    // Every sample of the track, in its channel, up to the last.
    EXPECT_TRUE(std::equal(decoded.begin() + static_cast<std::ptrdiff_t>(offset), decoded.end(),
                           heard.begin() + static_cast<std::ptrdiff_t>(start)));
}

TEST(SdlAudioDeviceOpenTest, WithoutAnAudioOutputOpenFailsWithOneWarning) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    auto device = SdlAudioDevice::Open(ASSETS);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(device, nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("the game runs silent"), std::string::npos);
}

}  // namespace
