/*
 * Joins the saved profile to both sound managers. Stored preferences are read through SD_User, and
 * the test hands the values on: SE_ON to SoundValid, BGM_ID to Play. The managers don't follow the
 * profile by themselves here, so a changed switch has to be passed on again.
 */
#include <gtest/gtest.h>

#include "SoundTestWorld.h"
#include "save/SaveDataManager.h"
#include "sound/BGMManager.h"
#include "sound/SE2DManager.h"

namespace {

using E_SE2D = SoundIDs::E_SE2D;
using E_BGM = SoundIDs::E_BGM;

// The player's stored switches, read back through the profile, decide what sounds.
TEST(ProfileSound, StoredSettingsSwitchEffectsAndPickTheMusic) {
    SoundTestWorld t;
    // Written before USER() is fetched, so the profile finds them already stored.
    t.world.prefs().SetInt("SD_User::SE_ON", 0);
    t.world.prefs().SetInt("SD_User::BGM_ID", 1);
    SD_User* user = SaveDataManager::instance()->USER();
    ASSERT_NE(user, nullptr);

    SE2DManager* se = SE2DManager::instance();
    se->SoundValid(user->SE_ON());
    se->Play(E_SE2D::DECIDE, 1.0f);
    EXPECT_TRUE(t.audio.plays().empty());

    user->SE_ON(true);
    se->SoundValid(user->SE_ON());
    se->Play(E_SE2D::DECIDE, 1.0f);
    EXPECT_EQ(t.audio.PlayCount("Sound/SE/2D/decide"), 1);

    BGMManager* bgm = BGMManager::instance();
    // The stored 1 is cast straight to the enum and selects PL06, so the enum's order is part of
    // the saved format.
    bgm->Play(static_cast<E_BGM>(user->BGM_ID()), 1.0f, 0.0f, 0.0f);
    t.world.Step();
    EXPECT_TRUE(bgm->IsPlaying(E_BGM::PL06));
    EXPECT_EQ(t.audio.PlayCount("Sound/BGM/Piano Loop 06"), 1);
}

TEST(ProfileSound, AFreshProfileHasEffectsOnAndNoMusic) {
    SoundTestWorld t;
    SD_User* user = SaveDataManager::instance()->USER();
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->SE_ON());
    // DEFAULT is -1, which names no track.
    EXPECT_EQ(user->BGM_ID(), static_cast<int>(E_BGM::DEFAULT));
    SE2DManager::instance()->SoundValid(user->SE_ON());
    SE2DManager::instance()->Play(E_SE2D::SUCCESS, 1.0f);
    EXPECT_EQ(t.audio.PlayCount("Sound/SE/2D/success"), 1);
}

}  // namespace
