#include "screens/VariableManager.h"

#include "engine/Log.h"
#include "save/SD_User.h"
#include "save/SaveDataManager.h"

void VariableManager::InitializeInternal() {
    Manager<VariableManager>::InitializeInternal();
    InitDifficultyLevels();
}

void VariableManager::InitDifficultyLevels() {
    SaveDataManager* save = SaveDataManager::instance();
    SD_User* profile = save ? save->USER() : nullptr;
    if (!profile) {
        engine::Log::Error("VariableManager: no user profile; the levels stay 0");
        return;
    }
    // The menu's level lists and the opponents' tables have one entry per
    // level, so a level that another writer stored out of range comes in clamped.
    for (E_DIFFICULTY d :
         {E_DIFFICULTY::EASY, E_DIFFICULTY::NORMAL, E_DIFFICULTY::HARD, E_DIFFICULTY::VERY_HARD})
        SetDifficultyLevel(d, profile->GetClampedDifficultyLevel(d));
}

namespace {

// The level field of a difficulty, or null with the error line.
template <typename Manager>
auto* LevelField(Manager& vm, Defines::Game::E_DIFFICULTY eDiff) {
    using E = Defines::Game::E_DIFFICULTY;
    switch (eDiff) {
        case E::EASY:
            return &vm.m_nEasyLevel;
        case E::NORMAL:
            return &vm.m_nNormalLevel;
        case E::HARD:
            return &vm.m_nHardLevel;
        case E::VERY_HARD:
            return &vm.m_nVeryHardLevel;
        default:
            engine::Log::Error(Defines::Game::NameOf(eDiff) + "無効");
            return static_cast<decltype(&vm.m_nEasyLevel)>(nullptr);
    }
}

}  // namespace

int VariableManager::GetDifficultyLevel(E_DIFFICULTY eDiff) const {
    const int* level = LevelField(*this, eDiff);
    return level ? *level : -1;
}

void VariableManager::SetDifficultyLevel(E_DIFFICULTY eDiff, int nLevel) {
    if (int* level = LevelField(*this, eDiff)) *level = nLevel;
}

void VariableManager::ResetDefaultGameMode() {
    m_eMode = E_GAME_MODE::ONE_BATTLE;
    m_eDifficulty = E_DIFFICULTY::NUM;
}
