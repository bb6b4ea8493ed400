/*
 * Runs the menu: it shows the levels held by VariableManager, takes changes to them, and records
 * the chosen mode and difficulty there before loading the next scene. VariableManager is the
 * shared state between scenes, while the user profile receives the levels only when the menu is
 * destroyed. Start also uses up the flag that decides which of the two panels opens.
 */
#include "screens/MenuControl.h"

#include <string>

#include "cards/Defines.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Text.h"
#include "save/SaveDataManager.h"
#include "screens/UI_MainMenu.h"
#include "screens/VariableManager.h"
#include "services/AnalyticsUtility.h"

using E_DIFFICULTY = Defines::Game::E_DIFFICULTY;

namespace {
constexpr E_DIFFICULTY kDifficulties[] = {E_DIFFICULTY::EASY, E_DIFFICULTY::NORMAL, E_DIFFICULTY::HARD,
                                          E_DIFFICULTY::VERY_HARD};
}

void MenuControl::Awake() {
    if (VariableManager::IsNull() || !m_UI_MainMenu) return;
    VariableManager* vm = VariableManager::instance();
    // Set without notifying, so filling the drop-downs here does not run the level-change
    // handlers.
    for (E_DIFFICULTY d : kDifficulties)
        if (engine::Dropdown* dropdown = m_UI_MainMenu->GetDropDown(d))
            dropdown->SetValueWithoutNotify(vm->GetDifficultyLevel(d));
    // The flag is only read here; Start needs it again and resets it afterwards.
    m_UI_MainMenu->SwitchMenu(vm->m_bMainMenu);
}

void MenuControl::Start() {
    VariableManager* vm = VariableManager::instance();
    if (m_UI_MainMenu) {
        // The closed drop-downs show the current levels.
        for (E_DIFFICULTY d : kDifficulties) {
            engine::Dropdown* dropdown = m_UI_MainMenu->GetDropDown(d);
            if (!dropdown) continue;
            dropdown->SetValue(vm->GetDifficultyLevel(d));
            // The closed drop-down's label is a separate Text child, found by the name the scene
            // builder gives it. The test for empty options keeps the indexing below off an empty
            // list.
            if (auto* label = dropdown->gameObject().Find<engine::Text>("Label");
                label && !dropdown->options.empty())
                label->text = dropdown->options[static_cast<std::size_t>(dropdown->value())];
        }
        m_UI_MainMenu->SwitchMenu(vm->m_bMainMenu);
    }
    // Must follow SwitchMenu. The settings, rules and statistics screens set the flag to false, so
    // coming back from them opens the second panel once; raising it earlier would lose that.
    vm->m_bMainMenu = true;
    vm->ResetDefaultGameMode();
}

void MenuControl::OnDestroy() {
    // Never create a manager while the scene is being torn down.
    if (!SaveDataManager::IsNull() && !VariableManager::IsNull()) SaveDifficultyLevelsChange();
}

void MenuControl::SaveDifficultyLevelsChange() {
    engine::Log::Info("SaveDifficultyLevelsChange");
    VariableManager* vm = VariableManager::instance();
    SD_User* user = SaveDataManager::instance()->USER();
    if (!user) return;
    // Copies all four levels first and saves once after the loop.
    for (E_DIFFICULTY d : kDifficulties)
        user->SetDifficultyLevel(d, vm->GetDifficultyLevel(d));
    user->Save(false);
}

// Levels count from zero, as the drop-down's index does: picking "Lv.1" passes 0. The next three
// handlers work the same way.
void MenuControl::ChangeEasyLevel(int nLevel) {
    VariableManager::instance()->m_nEasyLevel = nLevel;
}
void MenuControl::ChangeNormalLevel(int nLevel) {
    VariableManager::instance()->m_nNormalLevel = nLevel;
}
void MenuControl::ChangeHardLevel(int nLevel) {
    VariableManager::instance()->m_nHardLevel = nLevel;
}
void MenuControl::ChangeVeryHardLevel(int nLevel) {
    VariableManager::instance()->m_nVeryHardLevel = nLevel;
}

// nDiff must be the numeric value of an E_DIFFICULTY, since it is cast without a range check.
void MenuControl::ClickOneGame(int nDiff) {
    VariableManager* vm = VariableManager::instance();
    auto eDiff = static_cast<E_DIFFICULTY>(nDiff);
    // Mode and difficulty stay set after the match, which is what lets the result screen start the
    // same game again.
    vm->m_eMode = VariableManager::E_GAME_MODE::ONE_BATTLE;
    vm->m_eDifficulty = eDiff;
    int level = vm->GetDifficultyLevel(eDiff);
    engine::Scenes::Load("Main");
    // The event shows the level as the player sees it: a stored 2 is reported as the difficulty's
    // name followed by 3.
    AnalyticsUtility::CustomEvent("MenuControl_ClickOneGame", "Difficulty",
                                  Defines::Game::NameOf(eDiff) + std::to_string(level + 1));
}

void MenuControl::ClickVSGame() {
    // The difficulty is left as it was; the result screen does not mention it for a versus match.
    VariableManager::instance()->m_eMode = VariableManager::E_GAME_MODE::VERSUS;
    engine::Scenes::Load("Main");
    AnalyticsUtility::CustomEvent("MenuControl_ClickVSGame");
}

void MenuControl::ClickTutorial() {
    VariableManager::instance()->m_eMode = VariableManager::E_GAME_MODE::TUTORIAL;
    engine::Scenes::Load("Main");
    AnalyticsUtility::CustomEvent("MenuControl_ClickTutorial");
}

// No game mode is set for this screen or the two below, as they start no match.
void MenuControl::ClickLog() {
    engine::Scenes::Load("Log");
    AnalyticsUtility::CustomEvent("MenuControl_ClickLog");
}

void MenuControl::ClickExplain() {
    engine::Scenes::Load("Explain");
    AnalyticsUtility::CustomEvent("MenuControl_ClickExplain");
}

void MenuControl::ClickConfig() {
    engine::Scenes::Load("Config");
    AnalyticsUtility::CustomEvent("MenuControl_ClickConfig");
}
