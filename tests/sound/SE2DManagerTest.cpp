/*
 * Checks SE2DManager through the device's record of plays, then ClickPlaySE2D through real taps on
 * a button. Play loads an effect on first use and fires it as a one-shot, so plays of the same
 * effect overlap. Switching off acts at once here and stops what is sounding. Unloading marks the
 * holder objects destroyed, and the next world step removes them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SoundTestWorld.h"
#include "sound/ClickPlaySE2D.h"
#include "sound/SE2DManager.h"

using E_SE2D = SoundIDs::E_SE2D;

namespace {

class SE2DManagerTest : public ::testing::Test {
protected:
    SoundTestWorld t;
    engine::LogCapture log;
    SE2DManager* se = SE2DManager::instance();
};

TEST_F(SE2DManagerTest, EveryEffectHasAGeneratedFileThatLoads) {
    se->LoadAll();
    ASSERT_EQ(se->players().size(), 12u);
    for (int id = 0; id < SoundIDs::SE2D_COUNT; ++id) {
        // LoadAll adds players in id order, so the index equals the id.
        const auto& player = se->players()[static_cast<std::size_t>(id)];
        EXPECT_EQ(static_cast<int>(player.m_eID), id);
        ASSERT_NE(player.m_AudioSource->clip, nullptr) << SE2DManager::ResourcePath(player.m_eID);
        EXPECT_GT(player.m_AudioSource->clip->length, 0.0f);
        EXPECT_LT(player.m_AudioSource->clip->length, 5.0f) << "effects are short";
        EXPECT_FALSE(player.m_AudioSource->loop);
        EXPECT_NE(se->gameObject().Find(SoundIDs::Name(player.m_eID)), nullptr);
    }
    EXPECT_EQ(SE2DManager::ResourcePath(E_SE2D::CARD_HANDOUT), "Sound/SE/2D/card_handout");
}

TEST_F(SE2DManagerTest, PlayingAnUnloadedEffectLoadsItUnderItsNameAndPlaysOnce) {
    se->Play(E_SE2D::READY, 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "READYはロードされてないので、ロードして再生する"));
    EXPECT_NE(se->gameObject().Find("READY"), nullptr);
    ASSERT_EQ(t.audio.plays().size(), 1u);
    const auto& play = t.audio.plays()[0];
    EXPECT_EQ(play.clip, "Sound/SE/2D/ready");
    EXPECT_TRUE(play.oneShot);
    EXPECT_FLOAT_EQ(play.volume, 1.0f);
}

TEST_F(SE2DManagerTest, TwoPlaysInOneFrameSoundTogetherAndEndAfterTheClip) {
    se->Play(E_SE2D::CARD_PICK, 1.0f);
    se->Play(E_SE2D::CARD_PICK, 1.0f);
    // The second one-shot joins the first on the same player and doesn't cut it off.
    EXPECT_EQ(t.audio.PlayCount("Sound/SE/2D/card_pick"), 2);
    const auto* player = se->FindPlayer(E_SE2D::CARD_PICK);
    EXPECT_TRUE(player->m_AudioSource->isPlaying());
    // Rounded up to whole frames, plus one for float rounding: a clip of 0.51 s gives ceil(30.6) +
    // 1 = 32.
    const int frames = static_cast<int>(std::ceil(player->m_AudioSource->clip->length * 60.0f)) + 1;
    t.world.RunFrames(frames);
    EXPECT_FALSE(player->m_AudioSource->isPlaying());
}

TEST_F(SE2DManagerTest, SwitchedOffEffectsNeitherLoadNorPlayNorLog) {
    se->SoundValid(false);
    // Drops whatever was logged before, so the last check concerns Play alone.
    log.Clear();
    se->Play(E_SE2D::WARNING, 1.0f);
    EXPECT_FALSE(se->IsLoad(E_SE2D::WARNING));
    EXPECT_TRUE(t.audio.plays().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SE2DManagerTest, SwitchingOffStopsEverySoundAndSwitchingOnReplaysNothing) {
    se->Play(E_SE2D::WIN, 1.0f);
    se->Play(E_SE2D::LOSE, 1.0f);
    ASSERT_TRUE(se->FindPlayer(E_SE2D::WIN)->m_AudioSource->isPlaying());
    se->SoundValid(false);
    // No step has run since the switch, so the stop is immediate.
    EXPECT_FALSE(se->FindPlayer(E_SE2D::WIN)->m_AudioSource->isPlaying());
    EXPECT_FALSE(se->FindPlayer(E_SE2D::LOSE)->m_AudioSource->isPlaying());
    EXPECT_EQ(se->players().size(), 2u);  // loaded sounds stay loaded

    se->SoundValid(true);
    t.world.Step();
    // Still the two original plays: effects cut off by the switch are not started again.
    EXPECT_EQ(t.audio.plays().size(), 2u);
    EXPECT_FALSE(se->FindPlayer(E_SE2D::WIN)->m_AudioSource->isPlaying());
}

TEST_F(SE2DManagerTest, LoadTwiceKeepsOnePlayerAndLogsOnce) {
    se->Load(E_SE2D::DECIDE);
    se->Load(E_SE2D::DECIDE);
    EXPECT_EQ(se->players().size(), 1u);
    EXPECT_EQ(log.Count("DECIDEは既にロードされている"), 1);
}

TEST_F(SE2DManagerTest, StoppingOrUnloadingAnUnloadedEffectWarnsWithItsOwnWording) {
    se->Load(E_SE2D::DECIDE);
    se->Unload(E_SE2D::SUCCESS);
    se->Stop(E_SE2D::FAIL);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SUCCESSはロードされていない"));
    // The two warnings differ by one character: Unload's has い before ない, Stop's doesn't. The
    // texts are matched as they are, so don't unify them.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "FAILはロードされてない"));
    EXPECT_EQ(se->players().size(), 1u);
}

TEST_F(SE2DManagerTest, UnloadAllAfterLoadAllEmptiesTheListAndDestroysTheTwelveObjects) {
    se->LoadAll();
    ASSERT_EQ(se->gameObject().childCount(), 12);
    se->UnloadAll(false);
    EXPECT_TRUE(se->players().empty());
    // Destroyed children keep their places until the next step, so GetChild can still reach all
    // twelve.
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(se->gameObject().GetChild(i)->IsDestroyed());
    t.world.Step();
    EXPECT_EQ(se->gameObject().childCount(), 0);
    EXPECT_EQ(t.audio.sourceCount(), 0);

    se->LoadAll();
    se->UnloadAll(true);
    // With true the clips go as well, including those left loaded by the first round.
    EXPECT_EQ(t.audio.loadedClipCount(), 0);
}

TEST_F(SE2DManagerTest, IdsWithoutASoundAreRefused) {
    se->Play(E_SE2D::INVALID, 1.0f);
    se->Load(E_SE2D::NUM);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "INVALIDは範囲外"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NUMは範囲外"));
    EXPECT_TRUE(se->players().empty());
    EXPECT_TRUE(t.audio.plays().empty());
}

TEST(SE2DManagerMissingFiles, AMissingEffectIsLoadedButPlaysNothing) {
    SoundTestWorld t(std::filesystem::path(SPEED_ASSET_DIR) / "no-such-folder");
    SE2DManager* se = SE2DManager::instance();
    se->Play(E_SE2D::SUCCESS, 1.0f);
    // A missing file still yields a player, with a null clip, and its Play records nothing on the
    // device.
    EXPECT_TRUE(se->IsLoad(E_SE2D::SUCCESS));
    EXPECT_EQ(se->FindPlayer(E_SE2D::SUCCESS)->m_AudioSource->clip, nullptr);
    EXPECT_FALSE(se->FindPlayer(E_SE2D::SUCCESS)->m_AudioSource->isPlaying());
    EXPECT_TRUE(t.audio.plays().empty());
}

// A button on a canvas, tapped through the engine's input.
engine::GameObject& MakeButton(bool clickSoundFirst) {
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& button = engine::GameObject::Create("Button", &canvas);
    // The size gives the button an area whose centre the tests can tap.
    button.rect().SetSizeDelta({400, 200});
    button.AddComponent<engine::Image>();
    // Both orders are built because the click sound must work whether or not the Button is already
    // there when it is added.
    if (clickSoundFirst) {
        button.AddComponent<ClickPlaySE2D>().m_eID = E_SE2D::DECIDE;
        button.AddComponent<engine::Button>();
    } else {
        button.AddComponent<engine::Button>();
        button.AddComponent<ClickPlaySE2D>().m_eID = E_SE2D::DECIDE;
    }
    return button;
}

TEST_F(SE2DManagerTest, AClickOnAButtonPlaysTheChosenEffectWhicheverWasAddedFirst) {
    for (bool clickSoundFirst : {false, true}) {
        // Otherwise the second round would also count the first round's play.
        t.audio.ClearRecords();
        engine::GameObject& button = MakeButton(clickSoundFirst);
        // The new canvas gets one step before it is tapped.
        t.world.Step();
        t.world.Tap(button.rect().WorldRect().center());
        t.world.Step();
        EXPECT_EQ(t.audio.PlayCount("Sound/SE/2D/decide"), 1) << clickSoundFirst;
        // The parent is the canvas, so the button goes with it and can't catch the next round's
        // tap.
        engine::GameObject::Destroy(button.parent());
        t.world.Step();
    }
}

TEST_F(SE2DManagerTest, ADuplicatedButtonPlaysItsOwnEffectOnly) {
    engine::GameObject& button = MakeButton(false);
    engine::GameObject& copy = engine::GameObject::Instantiate(button, button.parent());
    // Set after copying, so the effect has to be looked up at the click and not fixed when the
    // component is created.
    copy.GetComponent<ClickPlaySE2D>()->m_eID = E_SE2D::CANCEL;
    // The buttons are 200 high, so a shift of 500 keeps their areas apart and the tap meets just
    // the copy.
    copy.rect().SetAnchoredPosition({0, 500});
    t.world.Step();
    // With the original gone, the copy has to work through its own click handler.
    engine::GameObject::Destroy(&button);
    t.world.Step();
    t.world.Tap(copy.rect().WorldRect().center());
    t.world.Step();
    EXPECT_EQ(t.audio.PlayCount("Sound/SE/2D/cancel"), 1);
    // A handler carried over from the original would show up here as a "decide" play.
    EXPECT_EQ(t.audio.PlayCount("Sound/SE/2D/decide"), 0);
}

}  // namespace
