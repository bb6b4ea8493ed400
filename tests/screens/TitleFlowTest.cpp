/*
 * Drives the game from its start-up scene to the title and on to the menu, checking services,
 * stored settings, music and taps. Boot() runs one frame, at whose end the title is loaded; the
 * title's own set-up needs a further step. Tests that need saved data must therefore fill the
 * store before Boot(). Results are read from the manager singletons, the store, the captured log
 * and the recording audio device.
 */
#include "save/SaveDataManager.h"
#include "screens/ScreensTestSupport.h"
#include "screens/TitleControl.h"
#include "screens/UI_Title.h"
#include "screens/VariableManager.h"
#include "sound/BGMManager.h"
#include "sound/SE2DManager.h"
#include "table/Utility.h"

namespace {

// Gives null when the scene has no TitleControl root, as after the menu has replaced the title.
TitleControl* Title(engine::World& world) {
    engine::GameObject* o = world.FindRoot("TitleControl");
    return o ? o->GetComponent<TitleControl>() : nullptr;
}

TEST_F(ScreensTest, StartUpBringsTheServicesUpInOrderAndOpensTheTitle) {
    Boot();
    EXPECT_EQ(world.activeSceneName(), "Title");
    EXPECT_EQ(Utility::m_strPreviousSceneName, kStartupSceneName);

    // The managers log their initialisation in the fixed order.
    std::vector<std::string> order;
    // The log is the outer loop, so the names are collected in the order they were logged, not in
    // the order of the list here.
    for (const auto& line : log.Lines())
        for (const char* name : {"SaveDataManager", "VariableManager", "SE2DManager", "BGMManager"})
            if (line.text == std::string("Manager: ") + name + "を初期化しました。") order.push_back(name);
    EXPECT_EQ(order,
              (std::vector<std::string>{"SaveDataManager", "VariableManager", "SE2DManager", "BGMManager"}));

    // A first run: the start-up is counted and saved before the title shows.
    SD_User* user = SaveDataManager::instance()->USER();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->PLAY_COUNT(), 1);
    EXPECT_TRUE(user->IsFirstPlay());
    // The default of -1 tells a count that was never saved from a saved one.
    EXPECT_EQ(store.GetInt("SD_User::PLAY_COUNT", -1), 1);
}

TEST_F(ScreensTest, StoredLevelsReachTheVariableManagerAtStartUp) {
    store.SetInt("SaveDataManager::VERSION", 0);
    // Hard and very hard are stored but easy is not, so easy is expected to stay 0. The play count
    // goes from 6 to 7 because this start-up is counted too.
    store.SetInt("SD_User::HARD_LEVEL", 3);
    store.SetInt("SD_User::VERY_HARD_LEVEL", 4);
    store.SetInt("SD_User::PLAY_COUNT", 6);
    Boot();
    VariableManager* vm = VariableManager::instance();
    EXPECT_EQ(vm->m_nEasyLevel, 0);
    EXPECT_EQ(vm->m_nHardLevel, 3);
    EXPECT_EQ(vm->m_nVeryHardLevel, 4);
    EXPECT_EQ(store.GetInt("SD_User::PLAY_COUNT", -1), 7);
}

TEST_F(ScreensTest, NoMusicIsLoadedWhenTheProfileHasNone) {
    Boot();
    world.Step();
    EXPECT_TRUE(BGMManager::instance()->players().empty());
    // With a start position of 0, rfind matches only at the beginning, so npos means the clip is
    // not from the music folder.
    for (const auto& play : audio.plays())
        EXPECT_EQ(play.clip.rfind("Sound/BGM/", 0), std::string::npos) << play.clip;
}

TEST_F(ScreensTest, StoredMusicPlaysFromTheTitlesFirstFrame) {
    store.SetInt("SaveDataManager::VERSION", 0);
    store.SetInt("SD_User::BGM_ID", 1);
    Boot();
    EXPECT_EQ(world.activeSceneName(), "Title");
    // No step has followed Boot() yet, so the music was started before the title's set-up.
    EXPECT_TRUE(BGMManager::instance()->IsPlaying(SoundIDs::E_BGM::PL06));
    EXPECT_EQ(audio.PlayCount("Sound/BGM/Piano Loop 06"), 1);
    EXPECT_EQ(BGMManager::instance()->players().size(), 1u);
}

TEST_F(ScreensTest, StoredMusicOutsideTheTracksStaysSilent) {
    store.SetInt("SaveDataManager::VERSION", 0);
    store.SetInt("SD_User::BGM_ID", 7);
    Boot();
    world.Step();
    EXPECT_EQ(world.activeSceneName(), "Title");
    EXPECT_TRUE(BGMManager::instance()->players().empty());
}

TEST_F(ScreensTest, TitleLoadsEveryEffectAndCreatesTodaysRecord) {
    Boot();
    SD_GameLog* gameLog = SaveDataManager::instance()->GAME_LOG();
    ASSERT_NE(gameLog, nullptr);
    EXPECT_EQ(gameLog->GetDailyLog().GetRecordNum(), 0);
    world.Step();  // the title's set-up
    EXPECT_EQ(gameLog->GetDailyLog().GetRecordNum(), 1);
    EXPECT_EQ(SE2DManager::instance()->players().size(), 12u);
}

TEST_F(ScreensTest, TapsDuringTheFadeInDoNothing) {
    Boot();
    // Tap at every few frames of the first second: the title stays.
    for (int frame = 0; frame < 58; ++frame) {
        if (frame % 4 == 0) TapPath("Canvas/TapArea");
        world.Step();
        ASSERT_EQ(world.activeSceneName(), "Title") << "frame " << frame;
    }
    EXPECT_EQ(SoundPlays("decide"), 0);
    TitleControl* title = Title(world);
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->m_bNext);

    // The pointer may be kept across these steps because the title scene stays loaded until the
    // tap below.
    ASSERT_TRUE(StepUntil([&] { return title->m_bNext; }, 10));
    EXPECT_TRUE(title->m_bOnce);
    TapAndStep("Canvas/TapArea");
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_EQ(SoundPlays("decide"), 1);
}

TEST_F(ScreensTest, ADoubleTapOpensTheMenuOnce) {
    Boot();
    world.RunFrames(62);
    TitleControl* title = Title(world);
    ASSERT_TRUE(title && title->m_bNext);
    // Two fingers in the same frame, then the first load is still pending.
    TapPath("Canvas/TapArea", 0);
    // No step lies between the two taps, so the second arrives while the title is still the active
    // scene. A single "decide" sound shows that it was ignored.
    TapPath("Canvas/TapArea", 1);
    world.Step();
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_EQ(SoundPlays("decide"), 1);
    EXPECT_EQ(log.Count("Manager: VariableManagerを初期化しました。"), 1);
}

TEST_F(ScreensTest, TitleClickBeforeTheSetUpEndsIsIgnored) {
    Boot();
    world.Step();
    TitleControl* title = Title(world);
    ASSERT_NE(title, nullptr);
    // Calls the handler directly instead of tapping, so the refusal has to come from the handler
    // itself.
    title->ClickScreen();
    world.Step();
    EXPECT_EQ(world.activeSceneName(), "Title");
}

TEST_F(ScreensTest, TapPromptPulsesEveryOneAndAHalfSeconds) {
    EXPECT_FLOAT_EQ(UI_Title::PromptAlpha(0.0), 0.0f);
    EXPECT_NEAR(UI_Title::PromptAlpha(0.75), 1.0f, 1e-6);
    EXPECT_NEAR(UI_Title::PromptAlpha(1.5), 0.0f, 1e-6);
    // 2.25 s is 0.75 s into the second period, so it must give the same peak as 0.75 s.
    EXPECT_NEAR(UI_Title::PromptAlpha(2.25), 1.0f, 1e-6);
    Boot();
    // Boot() has already run one frame, which makes 46 in all, or about 0.767 s: just past the
    // peak at 0.75 s.
    world.RunFrames(45);  // game time 46/60 s
    auto* prompt = Find<engine::Text>("Canvas/SafeArea/TapText");
    ASSERT_NE(prompt, nullptr);
    EXPECT_NEAR(prompt->color.a, UI_Title::PromptAlpha(world.time()), 1e-5);
    EXPECT_EQ(prompt->color.r, 1.0f);
}

}  // namespace
