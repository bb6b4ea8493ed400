/*
 * Drives the main menu by taps and checks what it hands on: mode, difficulty and levels in
 * VariableManager, saved levels in the store, logged events and the scene that is loaded. A level
 * picked from a drop-down goes into VariableManager at once and reaches the store when the menu is
 * left. Tests with several cases load the Menu scene anew between them instead of booting again,
 * so the manager and the event log live on from case to case.
 */
#include "engine/Dropdown.h"
#include "engine/Scenes.h"
#include "save/SaveDataManager.h"
#include "screens/MenuControl.h"
#include "screens/ScreensTestSupport.h"
#include "screens/UI_MainMenu.h"
#include "screens/VariableManager.h"

namespace {

using E_DIFFICULTY = Defines::Game::E_DIFFICULTY;

constexpr const char* kHardDropdown = "Canvas/SafeArea/Panel/OneGameHard/Dropdown";

class MenuTest : public ScreensTest {
protected:
    // Opens the drop-down by a tap and picks the item by another.
    void PickLevel(const std::string& dropdownPath, int level) {
        // The tap has to come before the lookup, because the item objects are there only while the
        // list is open. The item is then tapped by its place on the screen.
        TapAndStep(dropdownPath);
        auto* dropdown = Find<engine::Dropdown>(dropdownPath);
        ASSERT_NE(dropdown, nullptr);
        engine::GameObject* item = dropdown->ItemObject(level);
        ASSERT_NE(item, nullptr) << "the list did not open";
        world.Tap(item->rect().WorldRect().center());
        world.Step();
    }
    // Asks for the state in the hierarchy, so an object under a hidden panel counts as not shown
    // even if its own switch is on. An object that does not exist counts as not shown too.
    bool Shown(const std::string& path) const {
        engine::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    // Leaves a screen by its return button; ends after the menu's opening.
    void ReturnFrom(const std::string& scene) {
        // The caller names the screen it expects to be on, so a tap that led elsewhere is reported
        // here and not at a button that cannot be found.
        ASSERT_EQ(world.activeSceneName(), scene);
        world.Step();
        TapAndStep("Canvas/SafeArea/ReturnButton");
        ASSERT_EQ(world.activeSceneName(), "Menu");
        world.Step();
    }
};

TEST_F(MenuTest, OpensOnTheMainPanelWithTheStoredLevels) {
    store.SetInt("SaveDataManager::VERSION", 0);
    // Levels are stored from 0 and shown from 1, so this 2 reads Lv.3. Easy has nothing stored and
    // shows Lv.1, the label of index 0.
    store.SetInt("SD_User::NORMAL_LEVEL", 2);
    BootToMenu();
    EXPECT_TRUE(Shown("Canvas/SafeArea/Panel"));
    EXPECT_FALSE(Shown("Canvas/SafeArea/PanelOther"));
    EXPECT_FALSE(Shown("Canvas/SafeArea/Button"));
    auto* normal = Find<engine::Dropdown>("Canvas/SafeArea/Panel/OneGameNormal/Dropdown");
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->value(), 2);
    EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/OneGameNormal/Dropdown/Label"), "Lv.3");
    EXPECT_EQ(TextAt("Canvas/SafeArea/Panel/OneGameEasy/Dropdown/Label"), "Lv.1");
    VariableManager* vm = VariableManager::instance();
    EXPECT_EQ(vm->m_eMode, VariableManager::E_GAME_MODE::ONE_BATTLE);
    // NUM means here that no difficulty has been chosen yet.
    EXPECT_EQ(vm->m_eDifficulty, E_DIFFICULTY::NUM);
    EXPECT_TRUE(vm->m_bMainMenu);
}

TEST_F(MenuTest, ALevelChosenBeforeTheRulesIsSavedAndShownOnReturn) {
    BootToMenu();
    PickLevel(kHardDropdown, 3);
    EXPECT_EQ(VariableManager::instance()->m_nHardLevel, 3);
    // Reading 0 and not the fallback -1 shows that the key was already there with its default
    // before the level was picked.
    EXPECT_EQ(store.GetInt("SD_User::HARD_LEVEL", -1), 0) << "saved only when the menu closes";

    TapAndStep("Canvas/SafeArea/Panel/ToOther");
    EXPECT_TRUE(Shown("Canvas/SafeArea/PanelOther"));
    EXPECT_TRUE(Shown("Canvas/SafeArea/Button"));
    EXPECT_FALSE(Shown("Canvas/SafeArea/Panel"));
    TapAndStep("Canvas/SafeArea/PanelOther/Explain");
    EXPECT_TRUE(log.Contains("SaveDifficultyLevelsChange"));
    EXPECT_EQ(store.GetInt("SD_User::HARD_LEVEL", -1), 3);
    EXPECT_EQ(EventCount("MenuControl_ClickExplain"), 1);

    ReturnFrom("Explain");
    EXPECT_TRUE(Shown("Canvas/SafeArea/PanelOther"));
    EXPECT_TRUE(Shown("Canvas/SafeArea/Button"));
    EXPECT_FALSE(Shown("Canvas/SafeArea/Panel"));
    // The menu has been loaded anew since the choice, so the drop-down is looked up again and must
    // have been set from the kept level. Index 3 reads Lv.4.
    EXPECT_EQ(Find<engine::Dropdown>(kHardDropdown)->value(), 3);
    EXPECT_EQ(TextAt(std::string(kHardDropdown) + "/Label"), "Lv.4");

    // The other panel came once: the next visit opens on the main panel.
    TapAndStep("Canvas/SafeArea/PanelOther/Log");
    ReturnFrom("Log");
    EXPECT_TRUE(Shown("Canvas/SafeArea/PanelOther"));
    // This button is shown together with the other panel and leads back to the main one.
    TapAndStep("Canvas/SafeArea/Button");
    EXPECT_TRUE(Shown("Canvas/SafeArea/Panel"));
    EXPECT_FALSE(Shown("Canvas/SafeArea/Button"));
}

TEST_F(MenuTest, EveryDepartureWritesTheLevelsThroughTheClampingSetter) {
    BootToMenu();
    // The handler is called directly because the drop-down offers no item for a level as high as
    // 9.
    MenuControl* menu = world.FindRoot("MenuControl")->GetComponent<MenuControl>();
    menu->ChangeVeryHardLevel(9);  // no range check here
    EXPECT_EQ(VariableManager::instance()->m_nVeryHardLevel, 9);
    menu->ClickConfig();
    world.Step();
    EXPECT_EQ(world.activeSceneName(), "Config");
    // The 9 stays as it is in VariableManager and is cut to 4, the highest level index, on its way
    // into the store.
    EXPECT_EQ(store.GetInt("SD_User::VERY_HARD_LEVEL", -1), 4);
    EXPECT_EQ(EventCount("MenuControl_ClickConfig"), 1);
}

TEST_F(MenuTest, OneGameButtonsReportTheDifficultyAndLevel) {
    struct Case {
        int difficulty;
        const char* dropdown;
        const char* button;
        int level;
        const char* parameter;
    };
    // The parameter is the name of the difficulty followed by the level as shown, index plus one:
    // VERY_HARD with index 4 is reported as VERY_HARD5.
    const Case cases[] = {
        {0, "OneGameEasy", "OneGameEasy", 0, "EASY1"},
        {3, "OneGameVeryHard", "OneGameVeryHard", 4, "VERY_HARD5"},
        {1, "OneGameNormal", "OneGameNormal", 2, "NORMAL3"},
    };
    BootToMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        std::string base = std::string("Canvas/SafeArea/Panel/") + c.button;
        // On a fresh profile index 0 is already selected, so there is nothing to pick.
        if (c.level != 0) PickLevel(base + "/Dropdown", c.level);
        VariableManager* vm = VariableManager::instance();
        // The label's side of the button, clear of the drop-down.
        TapAndStep(base + "/Text");
        EXPECT_EQ(vm->m_eMode, VariableManager::E_GAME_MODE::ONE_BATTLE);
        EXPECT_EQ(static_cast<int>(vm->m_eDifficulty), c.difficulty);
        auto events = Events();
        // Has to stop the test on failure, since back() of an empty list is undefined.
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back()["name"], "MenuControl_ClickOneGame");
        EXPECT_EQ(events.back()["parameters"], (nlohmann::json{{"Difficulty", c.parameter}}));
        // Back to a fresh menu for the next case.
        world.LoadSceneNow("Menu");
        world.Step();
    }
}

TEST_F(MenuTest, VersusLeavesTheDifficultyUnchosenUntilAOneGameButton) {
    BootToMenu();
    TapAndStep("Canvas/SafeArea/Panel/VSGame");
    VariableManager* vm = VariableManager::instance();
    EXPECT_EQ(vm->m_eMode, VariableManager::E_GAME_MODE::VERSUS);
    EXPECT_EQ(vm->m_eDifficulty, E_DIFFICULTY::NUM);
    EXPECT_EQ(EventCount("MenuControl_ClickVSGame"), 1);
    // An event without parameters carries an empty object, not null.
    EXPECT_EQ(Events().back()["parameters"], nlohmann::json::object());

    world.LoadSceneNow("Menu");
    world.Step();
    // The fresh menu sets the mode back from VERSUS. The same manager object lives on across the
    // scene change, so the pointer from above is still used.
    EXPECT_EQ(vm->m_eMode, VariableManager::E_GAME_MODE::ONE_BATTLE);
    TapAndStep("Canvas/SafeArea/Panel/OneGameHard/Text");
    EXPECT_EQ(vm->m_eDifficulty, E_DIFFICULTY::HARD);
}

TEST_F(MenuTest, TutorialAndTheOtherScreensLoadTheirScenes) {
    struct Case {
        const char* button;
        // Tells whether the button lies on the other panel, which then has to be opened first.
        bool otherPanel;
        const char* scene;
        const char* event;
    };
    const Case cases[] = {
        {"Panel/Tutorial", false, "Main", "MenuControl_ClickTutorial"},
        {"PanelOther/Log", true, "Log", "MenuControl_ClickLog"},
        {"PanelOther/Explain", true, "Explain", "MenuControl_ClickExplain"},
        {"PanelOther/Config", true, "Config", "MenuControl_ClickConfig"},
    };
    BootToMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        world.LoadSceneNow("Menu");
        world.Step();
        if (c.otherPanel) TapAndStep("Canvas/SafeArea/Panel/ToOther");
        TapPath(std::string("Canvas/SafeArea/") + c.button);
        world.Step();
        // Events add up over the loop, but each name occurs in a single case, so the count is 1
        // here.
        EXPECT_EQ(EventCount(c.event), 1);
        EXPECT_EQ(world.activeSceneName(), c.scene);
        // The tutorial uses the same scene as a match, so the scene name alone does not show that
        // the right button worked; the mode does.
        if (std::string(c.scene) == "Main") {
            EXPECT_EQ(VariableManager::instance()->m_eMode, VariableManager::E_GAME_MODE::TUTORIAL);
        }
    }
}

TEST_F(MenuTest, GetDropDownRefusesAnUnknownDifficulty) {
    BootToMenu();
    auto* ui = world.FindRoot("Canvas")->GetComponent<UI_MainMenu>();
    ASSERT_NE(ui, nullptr);
    EXPECT_NE(ui->GetDropDown(E_DIFFICULTY::VERY_HARD), nullptr);
    // NUM has no drop-down of its own. The lookup answers with null and logs an error instead of
    // picking some other list.
    EXPECT_EQ(ui->GetDropDown(E_DIFFICULTY::NUM), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NUM無効"));
}

}  // namespace
