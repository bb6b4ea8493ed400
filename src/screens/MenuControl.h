#pragma once

#include "screens/SceneControl.h"

class UI_MainMenu;

// The hub of the game: one-player games by difficulty and level, versus,
// tutorial, statistics, rules and settings. The levels chosen in the
// drop-downs go back to the user profile when the menu scene goes away.
class MenuControl : public SceneControl {
public:
    ENGINE_CLONEABLE(MenuControl)

    UI_MainMenu* m_UI_MainMenu = nullptr;

    // Shows the panel and levels the opening will set, before the first frame is drawn.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Value changes of the level drop-downs.
    void ChangeEasyLevel(int nLevel);
    void ChangeNormalLevel(int nLevel);
    void ChangeHardLevel(int nLevel);
    void ChangeVeryHardLevel(int nLevel);

    // Buttons.
    void ClickOneGame(int nDiff);
    void ClickVSGame();
    void ClickTutorial();
    void ClickLog();
    void ClickExplain();
    void ClickConfig();

private:
    void SaveDifficultyLevelsChange();
};
