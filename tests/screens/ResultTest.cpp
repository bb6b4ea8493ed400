/*
 * Follows the result screen from the end of a match to its departure. OpenResult leaves a match in
 * VariableManager and loads the scene; the tests then step time forward until the return button
 * can be pressed. On the way come an interstitial advertisement if one is ready, the title, the
 * detail 0.75 seconds later, a pause of half a second and perhaps the review dialog, each holding
 * up what follows. Leaving by the return button or by playing again clears the result, while
 * playing again keeps mode, difficulty and level.
 */
#include <memory>

#include "save/SaveDataManager.h"
#include "screens/ResultControl.h"
#include "screens/ScreensTestSupport.h"
#include "screens/VariableManager.h"
#include "services/AdMobBanner.h"
#include "services/AdMobInterstitial.h"
#include "services/AdProvider.h"
#include "services/BannerAd.h"
#include "services/HouseAdProvider.h"
#include "services/HouseInterstitialAd.h"
#include "services/ReviewDialog.h"

namespace {

using E_DIFFICULTY = Defines::Game::E_DIFFICULTY;
using E_GAME_MODE = VariableManager::E_GAME_MODE;
using E_PLAYER = Player::E_PLAYER;

constexpr const char* kReturn = "Canvas/SafeArea/Panel/Button";
constexpr const char* kShare = "Canvas/SafeArea/Panel/ShareButton";
constexpr const char* kBlueWin = "<color=#0000FFFF>勝利</color>";

// The defaults make a win, since OpenResult puts the user on the DEALER side: 60 seconds at normal
// difficulty, level index 0, no card margin. OpenResult({}) is therefore a plain won match.
// PLAYER1 as the winner means a loss, and NUM a draw.
struct Match {
    E_GAME_MODE mode = E_GAME_MODE::ONE_BATTLE;
    E_PLAYER winner = E_PLAYER::DEALER;
    float seconds = 60.0f;
    int margin = 0;
    E_DIFFICULTY difficulty = E_DIFFICULTY::NORMAL;
    int level = 0;
};

class ResultTest : public ScreensTest {
protected:
    // The state the end of a match leaves, then the result screen.
    void OpenResult(const Match& m) {
        // The boot has to come first, because the menu sets mode and difficulty itself when it
        // opens and would overwrite the values below.
        BootToMenu();
        VariableManager* vm = VariableManager::instance();
        vm->m_eMode = m.mode;
        // A versus match has no difficulty; NUM is also what the menu leaves behind for it.
        vm->m_eDifficulty = m.mode == E_GAME_MODE::VERSUS ? E_DIFFICULTY::NUM : m.difficulty;
        vm->SetDifficultyLevel(m.difficulty, m.level);
        ResultData& r = vm->resultData;
        r.Clear();
        r.m_eWinner = m.winner;
        r.m_eMyPlayer = E_PLAYER::DEALER;
        r.m_fElapsedTime = m.seconds;
        r.m_nCardMargin = m.margin;
        // Stops right after loading, without a step, so that tests can change the save data first
        // or watch the screen from its first frame.
        world.LoadSceneNow("Result");
    }
    // Gives null when the current scene has no result control.
    ResultControl* Control() const {
        engine::GameObject* o = world.FindRoot("ResultControl");
        return o ? o->GetComponent<ResultControl>() : nullptr;
    }
    // The return button becomes pressable when the screen has finished its waits, so it serves as
    // the sign that the screen is ready. Call this on the result screen, because the button found
    // is used without a check.
    bool Ready() const { return Find<engine::Button>(kReturn)->interactable; }
    bool ShareShown() const { return Find(kShare)->activeInHierarchy(); }
    SD_User& User() { return *SaveDataManager::instance()->USER(); }
    SD_GameLog& GameLog() { return *SaveDataManager::instance()->GAME_LOG(); }
};

TEST_F(ResultTest, TitleAndDetailOfEachOutcome) {
    struct Case {
        Match match;
        const char* title;
        const char* detail;
    };
    // Time is rounded to two places, so 99.999 reads 100.00, and the margin loses its sign, so -3
    // reads as 3 cards. A margin of 0 drops its sentence, though the one-game text keeps the line
    // break before it. In a versus match either winner is shown in blue, because there is no
    // losing user to tell.
    const Case cases[] = {
        {{E_GAME_MODE::ONE_BATTLE, E_PLAYER::DEALER, 83.456f, 5, E_DIFFICULTY::NORMAL, 1},
         kBlueWin,
         "難易度「中級」 Lv.2にて\n83.46秒で勝利しました。\n5枚の差がつきました。"},
        {{E_GAME_MODE::ONE_BATTLE, E_PLAYER::PLAYER1, 61.2f, -3, E_DIFFICULTY::HARD, 0},
         "<color=#FF0000FF>敗北</color>",
         "難易度「上級」 Lv.1にて\n61.20秒で敗北しました。\n3枚の差がつきました。"},
        {{E_GAME_MODE::ONE_BATTLE, E_PLAYER::NUM, 40.0f, 0, E_DIFFICULTY::VERY_HARD, 4},
         "引き分け",
         "難易度「特級」 Lv.5にて\n40.00秒で引き分けになりました。\n"},
        {{E_GAME_MODE::VERSUS, E_PLAYER::DEALER, 12.5f, 4},
         "１Ｐの<color=#0000FFFF>勝利</color>",
         "対戦をして12.50秒で終了しました。4枚の差がつきました。"},
        {{E_GAME_MODE::VERSUS, E_PLAYER::PLAYER1, 99.999f, -2},
         "２Ｐの<color=#0000FFFF>勝利</color>",
         "対戦をして100.00秒で終了しました。2枚の差がつきました。"},
        {{E_GAME_MODE::VERSUS, E_PLAYER::NUM, 30.0f, 0}, "引き分け", "対戦をして30.00秒で終了しました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        OpenResult(c.match);
        ASSERT_TRUE(StepUntil([&] { return Ready(); }));
        EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/Title"), c.title);
        EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/Detail"), c.detail);
        // The control builds the same text on request as the one on the screen; sharing uses it as
        // well.
        EXPECT_EQ(Control()->GetDetail(), c.detail);
    }
}

TEST_F(ResultTest, InertUntilTheDetailAndThePauseHavePassed) {
    OpenResult({});
    world.Step();  // the set-up's first step
    EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/Title"), kBlueWin);
    EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/Detail"), "");
    EXPECT_FALSE(Ready());
    EXPECT_FALSE(ShareShown());

    // Taps on the panel do nothing while it is inert.
    world.RunFrames(20);
    world.Tap(Find("Canvas/SafeArea/Panel/Title")->rect().WorldRect().center(), 1);
    world.Step();
    EXPECT_EQ(world.activeSceneName(), "Result");

    // At 60 frames a second 0.75 s are 45 frames. The first step and the 20 frames above have used
    // up 21, which leaves about 24; the tolerance of 2 takes in the frames of the tap.
    int frames = 0;
    // The limit of 100 ends the loop even if the detail does not appear.
    while (TextAt("Canvas/SafeArea/Panel/Detail").empty() && frames < 100) {
        world.Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 45 - 21, 2) << "the detail comes 0.75 s after the title";
    EXPECT_FALSE(Ready());
    // The pause after the detail lasts half a second, about 30 frames, so 40 are enough.
    ASSERT_TRUE(StepUntil([&] { return Ready(); }, 40));
    EXPECT_TRUE(ShareShown());
    EXPECT_TRUE(Find(std::string(kReturn) + "/Text")->activeInHierarchy());
}

TEST_F(ResultTest, ATouchDuringThePauseShowsTheDetailAtOnce) {
    OpenResult({E_GAME_MODE::ONE_BATTLE, E_PLAYER::PLAYER1, 50.0f, -7});
    // Three frames are far short of the 45 after which the detail would come by itself, so the
    // text seen below is owed to the touch.
    world.RunFrames(3);
    EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/Detail"), "");
    TapPath("Canvas/SafeArea/Panel/Title");
    world.Step();
    EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/Detail"),
              "難易度「中級」 Lv.1にて\n50.00秒で敗北しました。\n7枚の差がつきました。");
    EXPECT_EQ(world.activeSceneName(), "Result") << "the skipping touch does not leave the screen";
    // The next touch cuts the half-second pause short too.
    TapPath("Canvas/SafeArea/Panel/Title");
    world.Step();
    world.Step();
    // Two steps after the second touch the screen is ready, where the pause alone would have taken
    // about 30 frames.
    EXPECT_TRUE(Ready());
}

TEST_F(ResultTest, TheReturnTapGoesToTheMenusMainPanelAndClearsTheResult) {
    OpenResult({E_GAME_MODE::ONE_BATTLE, E_PLAYER::DEALER, 42.5f, 9});
    ASSERT_TRUE(StepUntil([&] { return Ready(); }));
    VariableManager::instance()->m_bMainMenu = false;  // as if the rules had been opened before
    VariableManager::instance()->m_bMainMenu = true;
    const int decides = SoundPlays("decide");
    // The title is tapped and not the path of the button, which shows that the return reacts to a
    // tap there as well.
    TapAndStep("Canvas/SafeArea/Panel/Title");
    EXPECT_EQ(world.activeSceneName(), "Menu");
    EXPECT_EQ(SoundPlays("decide"), decides + 1);
    // A reference to the manager's own data, read after the scene has changed. NUM and zeros are
    // the cleared state.
    const ResultData& r = VariableManager::instance()->resultData;
    EXPECT_EQ(r.m_eWinner, E_PLAYER::NUM);
    EXPECT_EQ(r.m_eMyPlayer, E_PLAYER::NUM);
    EXPECT_EQ(r.m_fElapsedTime, 0.0f);
    EXPECT_EQ(r.m_nCardMargin, 0);
    world.Step();
    // With m_bMainMenu true the menu opens on its main panel.
    EXPECT_TRUE(Find("Canvas/SafeArea/Panel")->activeInHierarchy());
    EXPECT_FALSE(Find("Canvas/SafeArea/PanelOther")->activeInHierarchy());
}

TEST_F(ResultTest, PlayAgainStartsTheSameKindOfMatch) {
    constexpr const char* kAgain = "Canvas/SafeArea/AgainButton";
    // Level and difficulty differ from the defaults of Match, so a new match that fell back to
    // them would be noticed.
    const Match cases[] = {{E_GAME_MODE::ONE_BATTLE, E_PLAYER::PLAYER1, 50.0f, -3, E_DIFFICULTY::HARD, 3},
                           {E_GAME_MODE::VERSUS, E_PLAYER::DEALER, 40.0f, 2}};
    for (const Match& m : cases) {
        SCOPED_TRACE(static_cast<int>(m.mode));
        OpenResult(m);
        world.Step();
        EXPECT_FALSE(Find(kAgain)->activeInHierarchy()) << "hidden while the screen is inert";
        ASSERT_TRUE(StepUntil([&] { return Ready(); }));
        EXPECT_TRUE(Find(kAgain)->activeInHierarchy());
        EXPECT_EQ(TextAt(std::string(kAgain) + "/Text"), "もう一度");
        TapAndStep(kAgain);
        EXPECT_EQ(world.activeSceneName(), "Main");
        const VariableManager* vm = VariableManager::instance();
        EXPECT_EQ(vm->m_eMode, m.mode);
        // A repeated versus match still has no difficulty, as when it is started from the menu.
        EXPECT_EQ(vm->m_eDifficulty, m.mode == E_GAME_MODE::VERSUS ? E_DIFFICULTY::NUM : m.difficulty);
        if (m.mode == E_GAME_MODE::ONE_BATTLE) {
            EXPECT_EQ(vm->GetDifficultyLevel(m.difficulty), m.level);
        }
        // The old result is gone although the choice of match has been kept.
        EXPECT_EQ(vm->resultData.m_eWinner, E_PLAYER::NUM);
    }
}

TEST_F(ResultTest, AReviewIsAskedForOnlyAtAWinFromTheFifthRecordedMatch) {
    struct Case {
        int recorded;
        E_GAME_MODE mode;
        E_PLAYER winner;
        bool allowed;
        bool asks;
    };
    // The first three rows show the limit: 4 recorded matches are too few, 5 are enough and more
    // do no harm. The rows after them fail on one condition apiece: a loss, a draw, a versus match
    // and a user who is not to be asked.
    const Case cases[] = {
        {4, E_GAME_MODE::ONE_BATTLE, E_PLAYER::DEALER, true, false},
        {5, E_GAME_MODE::ONE_BATTLE, E_PLAYER::DEALER, true, true},
        {12, E_GAME_MODE::ONE_BATTLE, E_PLAYER::DEALER, true, true},
        {5, E_GAME_MODE::ONE_BATTLE, E_PLAYER::PLAYER1, true, false},
        {5, E_GAME_MODE::ONE_BATTLE, E_PLAYER::NUM, true, false},
        {9, E_GAME_MODE::VERSUS, E_PLAYER::DEALER, true, false},
        {9, E_GAME_MODE::ONE_BATTLE, E_PLAYER::DEALER, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.recorded << " recorded, mode " << static_cast<int>(c.mode)
                                        << ", winner " << static_cast<int>(c.winner));
        OpenResult({c.mode, c.winner, 70.0f, 3});
        // Set after OpenResult, because its boot comes first, and before the first step, so that
        // the screen decides on these figures.
        GameLog().PLAY_COUNT(c.recorded);
        User().REVIEW_REQUEST(c.allowed);
        EXPECT_EQ(Control()->IsReviewRequest(), c.asks);
        // The events add up over the cases, so the count before this one is kept for comparison.
        const int requests = EventCount("InAppReview");
        // Waits for whichever comes first. With the dialog open the screen does not become ready,
        // so waiting for Ready alone would fail in the cases that ask.
        ASSERT_TRUE(StepUntil([&] { return Ready() || world.FindRoot(ReviewDialog::OBJECT_NAME); }));
        EXPECT_EQ(world.FindRoot(ReviewDialog::OBJECT_NAME) != nullptr, c.asks);
        EXPECT_EQ(EventCount("InAppReview"), requests + (c.asks ? 1 : 0));
        if (c.asks) {
            EXPECT_FALSE(Ready()) << "the screen waits for the answer";
            TapAndStep(std::string(ReviewDialog::OBJECT_NAME) + "/Panel/Panel/No");
            ASSERT_TRUE(StepUntil([&] { return Ready(); }, 10));
            EXPECT_TRUE(User().REVIEW_REQUEST()) << "later: asked again at a later win";
        }
    }
}

TEST_F(ResultTest, OnlyReviewingEndsTheReviewRequests) {
    // The order matters: No leaves the request allowed, so the dialog appears again in the second
    // round. After Yes it would not come back.
    for (const char* answer : {"No", "Yes"}) {
        SCOPED_TRACE(answer);
        OpenResult({E_GAME_MODE::ONE_BATTLE, E_PLAYER::DEALER, 70.0f, 3});
        GameLog().PLAY_COUNT(6);
        ASSERT_TRUE(StepUntil([&] { return world.FindRoot(ReviewDialog::OBJECT_NAME) != nullptr; }));
        TapAndStep(std::string(ReviewDialog::OBJECT_NAME) + "/Panel/Panel/" + answer);
        ASSERT_TRUE(StepUntil([&] { return Ready(); }, 10));
    }
    EXPECT_FALSE(User().REVIEW_REQUEST());
    // The answer is in the store while the result screen is still up; the test does not leave the
    // screen first.
    EXPECT_EQ(store.GetInt("SD_User::REVIEW_REQUEST", -1), 0);
}

TEST_F(ResultTest, ADoubleTapOnShareSharesOnce) {
    OpenResult({E_GAME_MODE::ONE_BATTLE, E_PLAYER::DEALER, 83.456f, 5, E_DIFFICULTY::NORMAL, 1});
    ASSERT_TRUE(StepUntil([&] { return Ready(); }));
    TapAndStep(kShare);
    // The flag is set for the second in which the share is waiting, and the next tap falls into
    // that time.
    EXPECT_TRUE(Control()->m_bSharing);
    TapAndStep(kShare);
    world.RunSeconds(0.9);
    EXPECT_EQ(EventCount("ResultControl_Share"), 0) << "the share waits a second";
    // Together with the 0.9 s above this passes the one-second wait.
    world.RunSeconds(0.2);
    EXPECT_EQ(EventCount("ResultControl_Share"), 1);
    EXPECT_FALSE(Control()->m_bSharing);
    // Long enough for a second share to show up if the second tap had started a wait of its own.
    world.RunSeconds(1.5);
    EXPECT_EQ(EventCount("ResultControl_Share"), 1);
    EXPECT_EQ(world.activeSceneName(), "Result");

    // A later tap shares again.
    TapAndStep(kShare);
    world.RunSeconds(1.1);
    EXPECT_EQ(EventCount("ResultControl_Share"), 2);
    // The shared text is the tag line, the detail exactly as on the screen, and a closing line for
    // the two platforms.
    EXPECT_EQ(
        Control()->GetShareText(),
        "#Speed\n難易度「中級」 Lv.2にて\n83.46秒で勝利しました。\n5枚の差がつきました。\n\niOS/Android:");
}

TEST_F(ResultTest, WithNoMatchBehindItTheScreenSaysSoAndOnlyLeadsBack) {
    BootToMenu();
    // Everything a won match would need for a review request, but no match.
    GameLog().PLAY_COUNT(6);
    User().REVIEW_REQUEST(true);
    VariableManager::instance()->resultData.Clear();
    // Drops what the boot has logged, so the check for error lines below covers the result screen
    // alone.
    log.Clear();
    world.LoadSceneNow("Result");
    // Five frames are far fewer than either the 0.75 s or the half second of a normal result, so
    // both waits must have been left out.
    ASSERT_TRUE(StepUntil([&] { return Ready(); }, 5)) << "nothing to wait for";
    // Longer than the two usual waits together, 1.25 s, so a title or a review dialog that came
    // late would be caught below.
    world.RunSeconds(2.0);
    EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/Title"), "");
    EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/Detail"), ResultControl::NO_RESULT_TEXT);
    EXPECT_TRUE(Find(std::string(kReturn) + "/Text")->activeInHierarchy());
    EXPECT_FALSE(ShareShown());
    EXPECT_FALSE(Find("Canvas/SafeArea/AgainButton")->activeInHierarchy());
    EXPECT_EQ(world.FindRoot(ReviewDialog::OBJECT_NAME), nullptr);
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    // Going back is still possible, by the same tap as after a real match.
    TapAndStep("Canvas/SafeArea/Panel/Title");
    EXPECT_EQ(world.activeSceneName(), "Menu");
}

TEST_F(ResultTest, AReadyInterstitialRunsFirstAndItsManagerGoesWithTheScreen) {
    auto provider = std::make_shared<HouseAdProvider>();
    // Set before the boot, so that the advertisement objects made from then on find this provider.
    AdProvider::SetCurrent(provider);
    BootToMenu();
    AdMobInterstitial::instance()->Setup();
    // Without a loaded advertisement the screen would go straight on to the title, and the rest of
    // the test would prove nothing.
    ASSERT_TRUE(AdMobInterstitial::instance()->IsLoaded());
    OpenResult({});
    world.Step();
    ASSERT_NE(world.FindRoot(HouseInterstitialAd::OBJECT_NAME), nullptr);
    // Well past the time at which title and detail would have appeared by themselves.
    world.RunSeconds(2.0);
    EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/Title"), "")
        << "the title waits until the advertisement is closed";
    TapAndStep(std::string(HouseInterstitialAd::OBJECT_NAME) + "/Panel");
    world.Step();
    // The manager is already gone when the title appears, before the user leaves the screen.
    EXPECT_TRUE(AdMobInterstitial::IsNull());
    EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/Title"), kBlueWin);
    EXPECT_TRUE(StepUntil([&] { return Ready(); }));
    // The provider is state shared by the tests, so it is taken out again for those that run
    // later.
    AdProvider::SetCurrent(nullptr);
}

TEST_F(ResultTest, TheBannerAdvertisementShowsWithTheTitle) {
    auto provider = std::make_shared<HouseAdProvider>();
    // Without interstitials nothing holds up the title, which this test waits for.
    provider->interstitialsAvailable = false;
    AdProvider::SetCurrent(provider);
    BootToMenu();
    OpenResult({});
    auto* banner = Find("Canvas/SafeArea/Banner")
                       ? Find("Canvas/SafeArea/Banner")->GetComponent<AdMobBanner>()
                       : nullptr;
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->banner(), nullptr);
    EXPECT_FALSE(banner->banner()->IsVisible()) << "hidden until the screen shows its title";
    ASSERT_TRUE(StepUntil([&] { return TextAt("Canvas/SafeArea/Panel/Title") == kBlueWin; }));
    // Checked in the same frame in which the title was first seen, without a further step, so the
    // two have to appear together.
    EXPECT_TRUE(banner->banner()->IsVisible());
    AdProvider::SetCurrent(nullptr);
}

TEST_F(ResultTest, AnInterstitialThatIsNotReadyIsDroppedAtOnce) {
    auto provider = std::make_shared<HouseAdProvider>();
    provider->interstitialsAvailable = false;
    AdProvider::SetCurrent(provider);
    BootToMenu();
    // The manager exists and has been set up, but with interstitials turned off in the provider it
    // has nothing to show.
    AdMobInterstitial::instance()->Setup();
    OpenResult({});
    world.Step();
    world.Step();
    EXPECT_TRUE(AdMobInterstitial::IsNull());
    // Two steps are enough to reach the title, so the screen does not wait for an advertisement to
    // load.
    EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/Title"), kBlueWin);
    AdProvider::SetCurrent(nullptr);
}

}  // namespace
