/*
 * Runs the audio opener against SDL's disk driver, which writes the sound to a file, and checks
 * when the output is opened, handed over and closed. A test asks for the output with OpenOutput,
 * or leaves that to Take, and then looks at the device, the captured log or SDL's audio state. The
 * driver is chosen through environment variables that SDL reads as its audio starts, so they have
 * to be set before an output is opened. The last test opens the device directly, without an
 * opener.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlAudioOpener.h"

namespace {

namespace fs = std::filesystem;
using sdl::SdlAudioOpener;

const fs::path ASSETS = SPEED_ASSET_DIR;

// The disk driver stands for a sound card; SDL's video system is what the
// window's thread has started before it lets the output open.
class SdlAudioOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side from writing to one file.
        output = fs::temp_directory_path() / ("speed-opener-" + std::to_string(::getpid()) + ".raw");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        std::error_code ec;
        // With an error_code, remove reports a failure there instead of throwing out of the
        // teardown.
        fs::remove(output, ec);
    }
    fs::path output;
};

TEST_F(SdlAudioOpenerTest, TakeHandsOverTheOutputOpenedOnItsThread) {
    engine::LogCapture log;
    SdlAudioOpener opener(ASSETS, false);
    opener.OpenOutput();
    std::unique_ptr<sdl::SdlAudioDevice> device = opener.Take();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    auto clip = device->LoadClip("Sound/SE/2D/decide");
    ASSERT_NE(clip, nullptr);
    const int source = device->CreateSource();
    device->Play(source, *clip, false, 1.0f);
    EXPECT_TRUE(device->IsPlaying(source));
    EXPECT_EQ(opener.Take(), nullptr) << "the output is handed over once";
}

TEST_F(SdlAudioOpenerTest, TakeAsksForTheOutputItselfWhenNobodyDid) {
    SdlAudioOpener opener(ASSETS, false);
    EXPECT_NE(opener.Take(), nullptr);
}

TEST_F(SdlAudioOpenerTest, WithoutAnOutputTakeLogsOneWarningOnTheTakingThread) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::LogCapture log;
    SdlAudioOpener opener(ASSETS, false);
    opener.OpenOutput();
    EXPECT_EQ(opener.Take(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    // rfind from position 0 can match only at the very start, so this checks a prefix.
    EXPECT_EQ(log.Lines()[0].text.rfind("No sound: ", 0), 0u);
    EXPECT_NE(log.Lines()[0].text.find("the game runs silent"), std::string::npos);
}

TEST_F(SdlAudioOpenerTest, AnOutputNobodyTookIsClosedWithTheOpener) {
    // Compared with the state before and not with zero, so the test holds even if audio is already
    // running in this process.
    const Uint32 audioBefore = SDL_WasInit(SDL_INIT_AUDIO);
    for (bool askedFor : {false, true}) {
        {
            // The inner braces destroy the opener before the check: first one that was never
            // asked, then one that was asked but never taken from.
            SdlAudioOpener opener(ASSETS, false);
            if (askedFor) opener.OpenOutput();
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), audioBefore) << "asked for: " << askedFor;
    }
    SdlAudioOpener again(ASSETS, false);
    EXPECT_NE(again.Take(), nullptr) << "a later opener opens the output anew";
}

// ALSA lists every card it cannot find while the output is looked for.
TEST(SdlAudioDeviceQuietTest, AlsaMessagesAreHeldBack) {
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    auto device = sdl::SdlAudioDevice::Open(ASSETS, false);
    const std::string written = testing::internal::GetCapturedStderr();
    device.reset();
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
}

}  // namespace
