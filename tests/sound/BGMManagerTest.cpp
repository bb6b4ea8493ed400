/*
 * Drives BGMManager through a stepped world and checks volumes, states and the device's record of
 * plays. Play loads a track if needed and starts it at volume zero, while tracks already sounding
 * begin to fade out; each world step then moves the fades on. A step applies the time gathered so
 * far and adds its own frame afterwards, so n steps show n - 1 frames of fade. The frame counts in
 * the tests rest on that.
 */
#include <gtest/gtest.h>

#include "SoundTestWorld.h"
#include "sound/BGMManager.h"

using E_BGM = SoundIDs::E_BGM;
using State = BGMManager::Player::E_STATE;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Members are built in order: the world comes before instance() is asked for, and the log starts
// after the world's own setup.
class BGMManagerTest : public ::testing::Test {
protected:
    // The track must be loaded, as the result of FindPlayer is used without a null check.
    float Volume(E_BGM id) const { return bgm->FindPlayer(id)->m_AudioSource->volume(); }
    State StateOf(E_BGM id) const { return bgm->FindPlayer(id)->m_eState; }

    SoundTestWorld t;
    engine::LogCapture log;
    BGMManager* bgm = BGMManager::instance();
};

TEST_F(BGMManagerTest, ResourcePathsNameTheThreeLoops) {
    EXPECT_EQ(BGMManager::ResourcePath(E_BGM::PL04), "Sound/BGM/Piano Loop 04");
    EXPECT_EQ(BGMManager::ResourcePath(E_BGM::PL06), "Sound/BGM/Piano Loop 06");
    EXPECT_EQ(BGMManager::ResourcePath(E_BGM::PL08), "Sound/BGM/Piano Loop 08");
    EXPECT_EQ(BGMManager::ResourcePath(E_BGM::INVALID), "");
    EXPECT_EQ(static_cast<int>(E_BGM::DEFAULT), -1);
}

TEST_F(BGMManagerTest, PlayingAnUnloadedTrackLoadsItAndFadesInLinearly) {
    // The arguments after the id are target volume, fade-in time for this track and fade-out time
    // for the others, both in seconds.
    bgm->Play(E_BGM::PL04, 1.0f, 2.0f, 0.0f);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "PL04はロードされてないので、ロードして再生する"));
    ASSERT_TRUE(bgm->IsLoad(E_BGM::PL04));
    EXPECT_NE(bgm->gameObject().Find("PL04"), nullptr);
    EXPECT_EQ(Volume(E_BGM::PL04), 0.0f);
    ASSERT_EQ(t.audio.plays().size(), 1u);
    EXPECT_EQ(t.audio.plays()[0].clip, "Sound/BGM/Piano Loop 04");
    EXPECT_TRUE(t.audio.plays()[0].loop);
    EXPECT_FALSE(t.audio.plays()[0].oneShot);

    // The step sets the volume from the time before adding the frame's time,
    // so one second of fade has been applied at the 61st step.
    t.world.RunFrames(61);
    EXPECT_NEAR(Volume(E_BGM::PL04), 0.5f, 1e-4f);
    EXPECT_EQ(StateOf(E_BGM::PL04), BGMManager::Player::FADE_IN);

    // Frame times add up in floats, so the end may come one step late.
    t.world.RunFrames(60);
    // Step 121 applies 120 frames, the full 2 s. The state may still be FADE_IN here, so it is
    // checked one step later.
    EXPECT_NEAR(Volume(E_BGM::PL04), 1.0f, 1e-5f);
    t.world.Step();
    EXPECT_FLOAT_EQ(Volume(E_BGM::PL04), 1.0f);
    EXPECT_EQ(StateOf(E_BGM::PL04), BGMManager::Player::PLAY);
    t.world.RunFrames(600);
    EXPECT_FLOAT_EQ(Volume(E_BGM::PL04), 1.0f);
    EXPECT_TRUE(bgm->IsPlaying(E_BGM::PL04));  // loops far past the file's length
}

TEST_F(BGMManagerTest, ZeroTimeFadeIsSilentForTheRestOfTheFrameAndFullFromTheNextStep) {
    bgm->Play(E_BGM::PL06, 1.0f, 0.0f, 0.0f);
    // Even with no fade the volume waits for the next step, because Play itself always starts from
    // zero in these tests.
    EXPECT_EQ(Volume(E_BGM::PL06), 0.0f);
    t.world.Step();
    EXPECT_FLOAT_EQ(Volume(E_BGM::PL06), 1.0f);
    EXPECT_EQ(StateOf(E_BGM::PL06), BGMManager::Player::PLAY);
}

TEST_F(BGMManagerTest, SwitchingTracksFadesTheOldOneOutOverItsTimeAndStopsIt) {
    bgm->Play(E_BGM::PL04, 1.0f, 0.0f, 0.0f);
    t.world.Step();
    bgm->Play(E_BGM::PL06, 1.0f, 0.0f, 1.0f);

    t.world.Step();
    EXPECT_FLOAT_EQ(Volume(E_BGM::PL06), 1.0f);
    // The first step of the fade-out applies zero elapsed time, so the old track is still at full
    // volume. Thirty more steps make 0.5 s of 1 s, hence 0.5.
    EXPECT_FLOAT_EQ(Volume(E_BGM::PL04), 1.0f);
    t.world.RunFrames(30);
    EXPECT_NEAR(Volume(E_BGM::PL04), 0.5f, 1e-4f);
    EXPECT_TRUE(bgm->IsPlaying(E_BGM::PL04));  // fading out still counts as playing

    t.world.RunFrames(30);
    // The volume reaches about zero at the 61st step, but rounding may leave the fade unfinished.
    // One more step brings exact zero and STOP.
    EXPECT_NEAR(Volume(E_BGM::PL04), 0.0f, 1e-5f);
    t.world.Step();
    EXPECT_EQ(Volume(E_BGM::PL04), 0.0f);
    EXPECT_EQ(StateOf(E_BGM::PL04), BGMManager::Player::STOP);
    EXPECT_FALSE(bgm->IsPlaying(E_BGM::PL04));
    EXPECT_TRUE(bgm->IsPlaying(E_BGM::PL06));
}

TEST_F(BGMManagerTest, FadeOutDuringFadeInStartsFromTheVolumeReached) {
    bgm->Play(E_BGM::PL04, 1.0f, 2.0f, 0.0f);
    t.world.RunFrames(60);
    const float reached = Volume(E_BGM::PL04);
    // Sixty steps apply 59 frames: 59 / 60 / 2 is about 0.492.
    EXPECT_NEAR(reached, 59.0f * kFrame / 2.0f, 1e-4f);

    bgm->Play(E_BGM::PL08, 1.0f, 0.0f, 0.5f);
    // The fade-out scales from this stored level. Starting from the target of 1.0 instead would
    // make the volume jump up.
    EXPECT_FLOAT_EQ(bgm->FindPlayer(E_BGM::PL04)->m_fVolume, reached);
    t.world.Step();
    EXPECT_FLOAT_EQ(Volume(E_BGM::PL04), reached);
    t.world.RunFrames(15);
    // After the first step, 15 frames are 0.25 s, half of the 0.5 s fade-out, so half of the
    // reached volume is left.
    EXPECT_NEAR(Volume(E_BGM::PL04), reached * 0.5f, 1e-4f);
}

TEST_F(BGMManagerTest, ReplayingTheSameTrackRestartsItFromSilence) {
    bgm->Play(E_BGM::PL04, 1.0f, 0.0f, 0.0f);
    t.world.RunFrames(5);
    // The fade-out time of 1 s doesn't touch the track being replayed: it goes straight to silence
    // and FADE_IN, and a second play is recorded.
    bgm->Play(E_BGM::PL04, 0.8f, 1.0f, 1.0f);
    EXPECT_EQ(Volume(E_BGM::PL04), 0.0f);
    EXPECT_EQ(StateOf(E_BGM::PL04), BGMManager::Player::FADE_IN);
    EXPECT_EQ(t.audio.PlayCount("Sound/BGM/Piano Loop 04"), 2);
    t.world.RunFrames(61);
    EXPECT_FLOAT_EQ(Volume(E_BGM::PL04), 0.8f);
}

TEST_F(BGMManagerTest, FadesFollowScaledGameTimeAndFreezeWhilePaused) {
    bgm->Play(E_BGM::PL04, 1.0f, 1.0f, 0.0f);
    t.world.RunFrames(31);
    const float half = Volume(E_BGM::PL04);
    engine::Time::SetTimeScale(0.0f);
    t.world.RunFrames(120);
    EXPECT_NEAR(Volume(E_BGM::PL04), half + kFrame, 1e-4f);  // the step after the pause began still moved
    engine::Time::SetTimeScale(1.0f);
    // The fade goes on from 31 frames; the 60 steps apply up to 59 more, well past the 60 it
    // needs.
    t.world.RunFrames(60);
    EXPECT_EQ(StateOf(E_BGM::PL04), BGMManager::Player::PLAY);
}

TEST_F(BGMManagerTest, SwitchedOffMusicStopsNextFrameAndPlayDoesNothingUntilSwitchedOn) {
    bgm->Play(E_BGM::PL04, 1.0f, 0.0f, 0.0f);
    t.world.Step();
    bgm->SoundValid(false);
    // The switch takes effect in the manager's next step, so the track still plays until then.
    EXPECT_TRUE(bgm->IsPlaying(E_BGM::PL04));
    t.world.Step();
    EXPECT_FALSE(bgm->IsPlaying(E_BGM::PL04));

    // Emptied so that the check below covers just the refused Play.
    log.Clear();
    const auto plays = t.audio.plays().size();
    bgm->Play(E_BGM::PL06, 1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(bgm->IsLoad(E_BGM::PL06));
    EXPECT_EQ(t.audio.plays().size(), plays);
    EXPECT_TRUE(log.Lines().empty());

    bgm->SoundValid(true);
    t.world.RunFrames(3);
    EXPECT_FALSE(bgm->IsPlaying(E_BGM::PL04));  // nothing restarts by itself
    EXPECT_EQ(t.audio.plays().size(), plays);
    bgm->Play(E_BGM::PL06, 1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(bgm->IsPlaying(E_BGM::PL06));
}

TEST_F(BGMManagerTest, UnloadDuringFadeOutEndsTheSoundAtOnce) {
    bgm->Play(E_BGM::PL04, 1.0f, 0.0f, 0.0f);
    t.world.Step();
    // A fade of 5 s is far from over after 10 frames, so Unload meets a track that is still
    // audible.
    bgm->StopAll(5.0f);
    t.world.RunFrames(10);
    ASSERT_TRUE(bgm->IsPlaying(E_BGM::PL04));
    engine::GameObject* holder = bgm->gameObject().Find("PL04");

    bgm->Unload(E_BGM::PL04);
    EXPECT_FALSE(bgm->IsLoad(E_BGM::PL04));
    EXPECT_FALSE(bgm->IsPlaying(E_BGM::PL04));
    EXPECT_TRUE(holder->IsDestroyed());
    EXPECT_EQ(t.audio.NowPlaying(t.audio.plays().back().source), "");
    // The holder is marked destroyed at once, but it and its audio source are counted out only
    // after a step.
    t.world.Step();
    EXPECT_EQ(bgm->gameObject().childCount(), 0);
    EXPECT_EQ(t.audio.sourceCount(), 0);
}

TEST_F(BGMManagerTest, LoadTwiceKeepsOneTrackAndUnloadingAnUnloadedOneWarns) {
    bgm->Load(E_BGM::PL04);
    bgm->Load(E_BGM::PL04);
    EXPECT_EQ(bgm->players().size(), 1u);
    EXPECT_EQ(log.Count("PL04は既にロードされている"), 1);
    // Load alone leaves the track stopped.
    EXPECT_EQ(StateOf(E_BGM::PL04), BGMManager::Player::STOP);
    EXPECT_FALSE(bgm->IsPlaying(E_BGM::PL04));
    EXPECT_FALSE(bgm->IsPlaying(E_BGM::PL08));

    bgm->Unload(E_BGM::PL08);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PL08はロードされていない"));
    EXPECT_EQ(bgm->players().size(), 1u);
}

TEST_F(BGMManagerTest, UnloadAllReleasesTheClipsWhenAsked) {
    bgm->Load(E_BGM::PL04);
    bgm->Load(E_BGM::PL06);
    EXPECT_EQ(t.audio.loadedClipCount(), 2);
    bgm->UnloadAll(false);
    EXPECT_TRUE(bgm->players().empty());
    EXPECT_EQ(t.audio.loadedClipCount(), 2);

    bgm->Load(E_BGM::PL08);
    bgm->UnloadAll(true);
    // This also frees the PL04 and PL06 clips kept by the earlier UnloadAll(false), though just
    // PL08 was in the list.
    EXPECT_EQ(t.audio.loadedClipCount(), 0);
}

TEST_F(BGMManagerTest, SettingsChangeLoadsOnlyTheChosenTrack) {
    bgm->Play(E_BGM::PL04, 1.0f, 0.0f, 0.0f);
    t.world.Step();
    // Stop, unload, load and play all run in one frame with no step between, and the old track
    // must not linger in the list.
    bgm->StopAll(0.0f);
    bgm->UnloadAll(false);
    bgm->Load(E_BGM::PL08);
    bgm->Play(E_BGM::PL08, 1.0f, 0.0f, 0.0f);
    t.world.Step();
    ASSERT_EQ(bgm->players().size(), 1u);
    EXPECT_EQ(bgm->players()[0].m_eID, E_BGM::PL08);
    EXPECT_TRUE(bgm->IsPlaying(E_BGM::PL08));
    // Load came before Play, so Play had nothing to load and didn't log its message.
    EXPECT_FALSE(log.Contains("PL08はロードされてないので、ロードして再生する"));
}

TEST_F(BGMManagerTest, AStateOutsideTheFadesIsReportedEveryFrameAndLeftAlone) {
    bgm->Play(E_BGM::PL04, 1.0f, 1.0f, 0.0f);
    BGMManager::Player* player = bgm->FindPlayer(E_BGM::PL04);
    // Forces a value that is no real state. Each step logs one error and leaves the fade time at
    // zero.
    player->m_eState = BGMManager::Player::NUM;
    t.world.RunFrames(3);
    EXPECT_EQ(log.Count("NUMは無効"), 3);
    EXPECT_EQ(player->m_fTime, 0.0f);
    // A value without a name is reported by its number.
    player->m_eState = static_cast<State>(9);
    t.world.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "9は無効"));
}

TEST_F(BGMManagerTest, IdsWithoutATrackAreRefusedWithoutLoadingAnything) {
    bgm->Load(E_BGM::NUM);
    bgm->Play(E_BGM::INVALID, 1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NUMは範囲外"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "INVALIDは範囲外"));
    EXPECT_TRUE(bgm->players().empty());
    // Refusal comes before the holder object is created, so no empty child stays behind.
    EXPECT_EQ(bgm->gameObject().childCount(), 0);
}

TEST(BGMManagerMissingFiles, AMissingTrackIsLoadedButSilent) {
    SoundTestWorld t(std::filesystem::path(SPEED_ASSET_DIR) / "no-such-folder");
    engine::LogCapture log;
    BGMManager* bgm = BGMManager::instance();
    bgm->Play(E_BGM::PL06, 1.0f, 0.0f, 0.0f);
    t.world.RunFrames(2);
    // The player is kept with a null clip, so IsLoad is true while nothing can sound. The log
    // holds Info lines at most, no warning or error.
    EXPECT_TRUE(bgm->IsLoad(E_BGM::PL06));
    EXPECT_EQ(bgm->FindPlayer(E_BGM::PL06)->m_AudioSource->clip, nullptr);
    EXPECT_FALSE(bgm->IsPlaying(E_BGM::PL06));
    EXPECT_TRUE(t.audio.plays().empty());
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

}  // namespace
