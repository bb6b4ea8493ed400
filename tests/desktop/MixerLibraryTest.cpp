// SDL2_mixer is loaded by name when the sound output opens: a library that is
// missing or lacks a function gives a reason, never a half-bound table.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/sdl/MixerLibrary.h"

namespace {

using sdl::MixerLibrary;

TEST(MixerLibraryTest, ALibraryThatIsMissingOrNotTheMixerIsRefusedWithItsReason) {
    struct Case {
        const char* file;
        const char* reason;  // found in the error
    };
    const Case cases[] = {
        {"libno-such-mixer-2.0.so.0", "libno-such-mixer-2.0.so.0 cannot be loaded: "},
        // A real library without the mixer's functions: every one is named.
        {"libm.so.6", "libm.so.6 lacks Mix_OpenAudio, Mix_CloseAudio, "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(MixerLibrary::LoadFile(c.file, &error).has_value()) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(MixerLibraryTest, TheInstalledMixerBindsEveryFunctionOnce) {
    std::string error;
    const MixerLibrary* mix = MixerLibrary::Load(&error);
    ASSERT_NE(mix, nullptr) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_NE(mix->OpenAudio, nullptr);
    EXPECT_NE(mix->UnregisterAllEffects, nullptr);
    EXPECT_EQ(MixerLibrary::Load(nullptr), mix) << "loaded once for the process";
}

}  // namespace
