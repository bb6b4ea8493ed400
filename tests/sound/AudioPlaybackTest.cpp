/*
 * Checks clip loading and playback timing without sound hardware. ScratchAssets writes small WAV
 * files, HeadlessAudioDevice turns their headers into clip lengths, and AudioSource plays those
 * clips while the world is stepped frame by frame. Results are read from the device's list of
 * plays and its source count. The files must be written before LoadClip is called, as the clip is
 * loaded on that call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "SoundTestWorld.h"
#include "engine/AudioSource.h"

namespace {

// A scratch asset folder of hand-made WAV files.
class ScratchAssets {
public:
    ScratchAssets() {
        folder = std::filesystem::temp_directory_path() /
                 ("speed-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        // An ofstream doesn't create directories, so the folder for names such as "Sound/half" has
        // to exist first.
        std::filesystem::create_directories(folder / "Sound");
    }
    ~ScratchAssets() { std::filesystem::remove_all(folder); }

    // Lowest byte first, as RIFF wants on any host: 44100 is 0xAC44 and becomes 44 AC 00 00.
    static void U32(std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    static void U16(std::string& s, std::uint16_t v) {
        s.push_back(static_cast<char>(v & 0xff));
        s.push_back(static_cast<char>(v >> 8));
    }
    // 16-bit PCM; `extraChunk` goes between "fmt " and "data"; `claimedData`
    // overrides the data size written in the header.
    void Wav(const std::string& name, int rate, int channels, std::uint32_t dataBytes,
             const std::string& extraChunk = "", std::int64_t claimedData = -1) {
        std::string body = "WAVE";
        body += "fmt ";
        U32(body, 16);
        U16(body, 1);
        U16(body, static_cast<std::uint16_t>(channels));
        U32(body, static_cast<std::uint32_t>(rate));
        U32(body, static_cast<std::uint32_t>(rate * channels * 2));
        U16(body, static_cast<std::uint16_t>(channels * 2));
        U16(body, 16);
        body += extraChunk;
        body += "data";
        // The parameter is 64 bits wide so that 0xffffffff stays positive and isn't mistaken for
        // the -1 that means "use the real size".
        U32(body, claimedData >= 0 ? static_cast<std::uint32_t>(claimedData) : dataBytes);
        body += std::string(dataBytes, '\0');
        std::string file = "RIFF";
        // The RIFF size leaves out its own eight leading bytes. Without an extra chunk the headers
        // in body take 36 bytes, so 800 bytes of samples give 836.
        U32(file, static_cast<std::uint32_t>(body.size()));
        Write(name + ".wav", file + body);
    }
    void Write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps 0x0A bytes from being translated on some systems. The temporary stream
        // closes at the end of the statement, so the file is complete when a test loads it.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    std::filesystem::path folder;
};

TEST(HeadlessAudioDevice, ReadsTheLengthFromTheWavHeaders) {
    ScratchAssets assets;
    assets.Wav("Sound/half", 44100, 2, 44100 * 2 * 2 / 2);  // 0.5 s of stereo
    std::string list = "LIST";
    // The size excludes the padding byte. A reader that skips just 3 bytes lands one short of
    // "data" and misses it.
    ScratchAssets::U32(list, 3);
    list += "abc";
    list.push_back('\0');  // odd chunk, padded
    assets.Wav("Sound/listed", 8000, 1, 8000 * 2, list);
    assets.Wav("Sound/streamed", 8000, 1, 4000, "", 0xffffffff);  // size never filled in
    assets.Write("Sound/text.wav", "not a sound at all");

    HeadlessAudioDevice audio(assets.folder);
    engine::LogCapture log;
    auto half = audio.LoadClip("Sound/half");
    ASSERT_NE(half, nullptr);
    EXPECT_FLOAT_EQ(half->length, 0.5f);
    EXPECT_EQ(half->name, "Sound/half");
    EXPECT_EQ(audio.LoadClip("Sound/half"), half) << "a resource loads once";
    ASSERT_NE(audio.LoadClip("Sound/listed"), nullptr);
    EXPECT_FLOAT_EQ(audio.LoadClip("Sound/listed")->length, 1.0f);
    ASSERT_NE(audio.LoadClip("Sound/streamed"), nullptr);
    // The claimed size is far beyond the end of the file, so the length comes from the 4000 bytes
    // present: 4000 / (8000 * 2) = 0.25 s.
    EXPECT_FLOAT_EQ(audio.LoadClip("Sound/streamed")->length, 0.25f);

    EXPECT_EQ(audio.LoadClip("Sound/text"), nullptr);
    // Counted before the absent file is requested, so the single line belongs to the unreadable
    // text, and the good clips logged nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(audio.LoadClip("Sound/absent"), nullptr);
}

TEST(HeadlessAudioDevice, ResourcePathsCannotLeaveTheAssetFolder) {
    ScratchAssets assets;
    assets.Wav("outside", 8000, 1, 800);
    std::filesystem::create_directories(assets.folder / "inner");
    HeadlessAudioDevice audio(assets.folder / "inner");
    engine::LogCapture log;
    // "../outside" names a real, loadable file one level up, so a null result there means the path
    // was refused and not just missing. Each of the five paths logs one line.
    for (const char* path : {"../outside", "/tmp/outside", "Sound/../../outside", "", "./x"})
        EXPECT_EQ(audio.LoadClip(path), nullptr) << path;
    EXPECT_EQ(log.Lines().size(), 5u);
}

TEST(AudioSource, PlaysItsClipUntilTheLengthHasPassedInGameTime) {
    ScratchAssets assets;
    assets.Wav("Sound/tick", 6000, 1, 6000 * 2 / 2);  // 0.5 s
    SoundTestWorld t(assets.folder);
    auto& source = engine::GameObject::Create("Speaker").AddComponent<engine::AudioSource>();
    source.clip = t.audio.LoadClip("Sound/tick");
    source.SetVolume(0.6f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // 0.5 s is 30 frames. The checks sit at 29 and 31 because summed float frame times may put the
    // end a step off.
    t.world.RunFrames(29);
    EXPECT_TRUE(source.isPlaying());
    t.world.RunFrames(2);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.Play();
    // Five seconds, ten times the clip's length.
    t.world.RunFrames(300);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    source.PlayOneShot(source.clip, 0.5f);
    // The one-shot's scale multiplies the source's volume: 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(t.audio.plays().back().volume, 0.3f);
    EXPECT_TRUE(t.audio.plays().back().oneShot);
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioSource, WithoutAClipEverythingIsSilent) {
    SoundTestWorld t;
    auto& source = engine::GameObject::Create("Speaker").AddComponent<engine::AudioSource>();
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(t.audio.plays().empty());
}

TEST(AudioSource, CopiesGetTheirOwnSourceAndDestroyedOnesReleaseIt) {
    SoundTestWorld t;
    auto& original = engine::GameObject::Create("Speaker");
    auto& source = original.AddComponent<engine::AudioSource>();
    source.clip = t.audio.LoadClip("Sound/SE/2D/decide");
    ASSERT_NE(source.clip, nullptr);
    source.loop = true;
    source.Play();
    auto& copy = engine::GameObject::Instantiate(original);
    auto* copied = copy.GetComponent<engine::AudioSource>();
    // The copy takes over the clip but not the playing state, so it needs its own Play.
    EXPECT_EQ(copied->clip, source.clip);
    EXPECT_FALSE(copied->isPlaying());
    copied->Play();
    EXPECT_EQ(t.audio.sourceCount(), 2);
    EXPECT_NE(t.audio.plays()[0].source, t.audio.plays()[1].source);

    engine::GameObject::Destroy(&original);
    // The count is read after a step, once the destroyed object has been cleaned up.
    t.world.Step();
    EXPECT_EQ(t.audio.sourceCount(), 1);
    EXPECT_TRUE(copied->isPlaying());
}

TEST(AudioSource, HidingItsObjectStopsIt) {
    SoundTestWorld t;
    auto& speaker = engine::GameObject::Create("Speaker");
    auto& source = speaker.AddComponent<engine::AudioSource>();
    source.clip = t.audio.LoadClip("Sound/BGM/Piano Loop 08");
    // A looping clip has no end of its own, so hiding the object is what stops it.
    source.loop = true;
    source.Play();
    speaker.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
