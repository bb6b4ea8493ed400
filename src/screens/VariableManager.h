#pragma once

#include "cards/Defines.h"
#include "foundation/Manager.h"
#include "screens/ResultData.h"

// What one screen hands to the next for the life of the process: the match
// the menu starts, the level of each difficulty, which menu panel opens next
// and the outcome of the last match. Never saved by itself; the levels come
// from the user profile and the menu writes them back.
class VariableManager : public Manager<VariableManager> {
public:
    ENGINE_CLONEABLE(VariableManager)
    static constexpr const char* kClassName = "VariableManager";

    enum class E_GAME_MODE : int { ONE_BATTLE, VERSUS, TUTORIAL, NUM };
    using E_DIFFICULTY = Defines::Game::E_DIFFICULTY;

    E_GAME_MODE m_eMode = E_GAME_MODE::ONE_BATTLE;
    E_DIFFICULTY m_eDifficulty = E_DIFFICULTY::NUM;  // NUM: none chosen
    int m_nEasyLevel = 0;
    int m_nNormalLevel = 0;
    int m_nHardLevel = 0;
    int m_nVeryHardLevel = 0;
    bool m_bMainMenu = true;  // false: the menu opens on its other panel
    ResultData resultData;

    // The level of EASY..VERY_HARD; anything else logs "<name>無効" and gives -1.
    int GetDifficultyLevel(E_DIFFICULTY eDiff) const;
    // Stores nLevel as it is; a bad difficulty logs "<name>無効" and stores nothing.
    void SetDifficultyLevel(E_DIFFICULTY eDiff, int nLevel);
    void ResetDefaultGameMode();

protected:
    void InitializeInternal() override;

private:
    void InitDifficultyLevels();
};
