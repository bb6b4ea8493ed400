/*
 * Taps through the settings screen in a simulated world and checks what a press changes: the label
 * on the button, the user's save record and the sound managers. Tests that need stored settings
 * put them into the store before OpenConfig, which boots the game, goes through the menu's other
 * panel and stops on the Config scene. The buttons are then tapped by object path. Memory and
 * store are checked apart, because a press changes the record at once while the store is written
 * when the screen is left. The label functions are first tested alone, so that the screen tests
 * can use them as expected text.
 */
#include "save/SaveDataManager.h"
#include "screens/ScreensTestSupport.h"
#include "screens/UI_Config.h"
#include "screens/VariableManager.h"
#include "sound/BGMManager.h"
#include "sound/SE2DManager.h"

namespace {

constexpr const char* kHandicap = "Canvas/SafeArea/Panel/ChangeHandicap";
constexpr const char* kSE = "Canvas/SafeArea/Panel/ChangeSE";
constexpr const char* kBGM = "Canvas/SafeArea/Panel/ChangeBGM";

class ConfigTest : public ScreensTest {
protected:
    // The extra step at the end gives the new scene a frame before a test reads it. A failed
    // ASSERT leaves this helper but not the calling test, so later failures may follow from the
    // one reported here.
    void OpenConfig() {
        BootToMenu();
        TapAndStep("Canvas/SafeArea/Panel/ToOther");
        TapAndStep("Canvas/SafeArea/PanelOther/Config");
        ASSERT_EQ(world.activeSceneName(), "Config");
        world.Step();
    }
    SD_User& User() { return *SaveDataManager::instance()->USER(); }
};

TEST(ConfigLabels, EverySettingValueHasItsLabel) {
    EXPECT_EQ(UI_Config::HandicapLabel(0), "プレイヤーカード移動 <size=40>高速</size>");
    EXPECT_EQ(UI_Config::HandicapLabel(1), "プレイヤーカード移動 <size=40>速い</size>");
    EXPECT_EQ(UI_Config::HandicapLabel(2), "プレイヤーカード移動 <size=40>通常</size>");
    // Both words stay in the label; the grey colour marks the one that is not in force.
    EXPECT_EQ(UI_Config::SELabel(true), "SE <size=40>ON/<color=grey>OFF</color></size>");
    EXPECT_EQ(UI_Config::SELabel(false), "SE <size=40><color=grey>ON</color>/OFF</size>");
    // The stored number counts from 0 and the label from 1, so 0 reads No.1. Values on either side
    // of 0 to 2 read OFF, which covers both the -1 that the screen stores and a number past the
    // last track.
    EXPECT_EQ(UI_Config::BGMLabel(0), "BGM <size=40>No.1</size>");
    EXPECT_EQ(UI_Config::BGMLabel(1), "BGM <size=40>No.2</size>");
    EXPECT_EQ(UI_Config::BGMLabel(2), "BGM <size=40>No.3</size>");
    EXPECT_EQ(UI_Config::BGMLabel(-1), "BGM <size=40>OFF</size>");
    EXPECT_EQ(UI_Config::BGMLabel(3), "BGM <size=40>OFF</size>");
}

TEST_F(ConfigTest, OpensWithTheProfilesSettings) {
    // These have to be in the store before the boot. SE is stored as off because a fresh profile
    // has it on, so a screen that ignored the store would fail here.
    store.SetInt("SaveDataManager::VERSION", 0);
    store.SetInt("SD_User::HANDICAP", 0);
    store.SetInt("SD_User::SE_ON", 0);
    store.SetInt("SD_User::BGM_ID", 2);
    OpenConfig();
    EXPECT_FALSE(VariableManager::instance()->m_bMainMenu);
    EXPECT_EQ(TextAt(std::string(kHandicap) + "/Text"), UI_Config::HandicapLabel(0));
    EXPECT_EQ(TextAt(std::string(kSE) + "/Text"), UI_Config::SELabel(false));
    EXPECT_EQ(TextAt(std::string(kBGM) + "/Text"), "BGM <size=40>No.3</size>");
}

TEST_F(ConfigTest, ThreeHandicapPressesComeBackAndStillSaveOnLeaving) {
    OpenConfig();
    const std::string label = std::string(kHandicap) + "/Text";
    // A fresh profile starts at 2, so the presses run 2, 0, 1, 2 and the third one ends on the
    // starting value.
    const std::vector<int> expected = {0, 1, 2};
    for (int value : expected) {
        TapAndStep(kHandicap);
        EXPECT_EQ(User().HANDICAP(), value);
        EXPECT_EQ(TextAt(label), UI_Config::HandicapLabel(value));
    }
    EXPECT_EQ(EventCount("ConfigControl_ClickChangeHandicap"), 3);
    // Coming back to the starting value does not take the mark away, so the record is still saved
    // on leaving.
    EXPECT_TRUE(User().m_bChanged);
    // Nothing reaches the store until the screen goes away.
    store.DeleteKey("SD_User::HANDICAP");
    TapAndStep("Canvas/SafeArea/ReturnButton");
    EXPECT_EQ(world.activeSceneName(), "Menu");
    // The key was deleted just before the return tap, so reading 2 proves that leaving the screen
    // wrote it. The fallback -1 would show that nothing was written.
    EXPECT_EQ(store.GetInt("SD_User::HANDICAP", -1), 2);
    EXPECT_FALSE(User().m_bChanged);
}

TEST_F(ConfigTest, TurningSoundEffectsOffSilencesThemAtOnce) {
    OpenConfig();
    // Sounds may already have been played on the way to this screen, so the counts are compared
    // with these and not with zero.
    const int before = SoundPlays("select");
    const int decides = SoundPlays("decide");
    TapAndStep(kSE);
    EXPECT_FALSE(User().SE_ON());
    EXPECT_FALSE(SE2DManager::instance()->soundOn());
    EXPECT_EQ(TextAt(std::string(kSE) + "/Text"), "SE <size=40><color=grey>ON</color>/OFF</size>");
    EXPECT_EQ(SoundPlays("select"), before) << "the press that turns them off is already silent";
    // Played past the button, straight through the manager, to show that the manager itself keeps
    // silent.
    SE2DManager::instance()->Play(SoundIDs::E_SE2D::DECIDE, 1.0f);
    EXPECT_EQ(SoundPlays("decide"), decides);
    EXPECT_EQ(EventCount("ConfigControl_ClickChangeSE"), 1);

    TapAndStep(kSE);
    EXPECT_TRUE(SE2DManager::instance()->soundOn());
    EXPECT_EQ(TextAt(std::string(kSE) + "/Text"), "SE <size=40>ON/<color=grey>OFF</color></size>");
}

TEST_F(ConfigTest, MusicCyclesThroughTheThreeTracksAndOff) {
    OpenConfig();
    struct Step {
        SoundIDs::E_BGM playing;
        int stored;
        const char* label;
    };
    // Five presses for four states: the fifth must give the same as the first, which shows that
    // the cycle closes after OFF.
    const Step steps[] = {
        {SoundIDs::E_BGM::PL04, 0, "BGM <size=40>No.1</size>"},
        {SoundIDs::E_BGM::PL06, 1, "BGM <size=40>No.2</size>"},
        {SoundIDs::E_BGM::PL08, 2, "BGM <size=40>No.3</size>"},
        {SoundIDs::E_BGM::INVALID, -1, "BGM <size=40>OFF</size>"},
        {SoundIDs::E_BGM::PL04, 0, "BGM <size=40>No.1</size>"},
    };
    BGMManager* bgm = BGMManager::instance();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        TapAndStep(kBGM);
        world.Step();
        EXPECT_EQ(User().BGM_ID(), s.stored);
        EXPECT_EQ(TextAt(std::string(kBGM) + "/Text"), s.label);
        // Only the chosen track is ever loaded.
        if (s.playing == SoundIDs::E_BGM::INVALID) {
            // With the music off the list has to be empty; a player that is merely stopped would
            // fail.
            EXPECT_TRUE(bgm->players().empty());
        } else {
            // A size of 1 also shows that the previous track's player is gone after the change.
            ASSERT_EQ(bgm->players().size(), 1u);
            EXPECT_TRUE(bgm->IsPlaying(s.playing));
        }
    }
    EXPECT_EQ(EventCount("ConfigControl_ClickChangeBGM"), 5);
}

TEST_F(ConfigTest, MusicLeftOutsideTheTracksByAnotherWriterTurnsOff) {
    store.SetInt("SaveDataManager::VERSION", 0);
    // 9 lies past the last track. It reads OFF, the first press turns it into the regular off
    // value -1 instead of counting on to 10, and the second press starts the cycle at 0.
    store.SetInt("SD_User::BGM_ID", 9);
    OpenConfig();
    EXPECT_EQ(TextAt(std::string(kBGM) + "/Text"), "BGM <size=40>OFF</size>");
    TapAndStep(kBGM);
    EXPECT_EQ(User().BGM_ID(), -1);
    EXPECT_TRUE(BGMManager::instance()->players().empty());
    TapAndStep(kBGM);
    EXPECT_EQ(User().BGM_ID(), 0);
}

TEST_F(ConfigTest, ReturningShowsTheMenusOtherPanel) {
    OpenConfig();
    TapAndStep("Canvas/SafeArea/ReturnButton");
    ASSERT_EQ(world.activeSceneName(), "Menu");
    world.Step();
    // The Config scene sets m_bMainMenu to false, and the menu then opens on this panel in place
    // of the main one.
    EXPECT_TRUE(Find("Canvas/SafeArea/PanelOther")->activeInHierarchy());
    EXPECT_FALSE(Find("Canvas/SafeArea/Panel")->activeInHierarchy());
}

}  // namespace
