/*
 * Follows difficulty levels from the stored preferences through the user profile into
 * VariableManager, checks what its getter and setter do with odd input, and checks how a
 * ResultData answers for win and draw. The manager tests build a store first, then a SaveTestWorld
 * on it, and only then ask for VariableManager::instance(), because the levels are taken from the
 * store as the manager starts. The ResultData test needs neither world nor store.
 */
#include "screens/VariableManager.h"

#include <gtest/gtest.h>

#include "SaveTestWorld.h"
#include "save/SaveDataManager.h"
#include "screens/ResultControl.h"

namespace {

using E_DIFFICULTY = Defines::Game::E_DIFFICULTY;
using E_PLAYER = Player::E_PLAYER;

TEST(VariableManagerTest, StartsWithTheProfilesLevels) {
    RecordingStore store;
    // Four different values, so a level read from a neighbour's key fails its check.
    store.SetInt("SD_User::EASY_LEVEL", 1);
    store.SetInt("SD_User::NORMAL_LEVEL", 2);
    store.SetInt("SD_User::HARD_LEVEL", 3);
    store.SetInt("SD_User::VERY_HARD_LEVEL", 4);
    SaveTestWorld run(store);
    // The capture has to be in place before instance(), which logs the start-up line checked
    // below.
    engine::LogCapture log;
    VariableManager* vm = VariableManager::instance();
    ASSERT_NE(vm, nullptr);
    EXPECT_FALSE(SaveDataManager::IsNull()) << "reaching the profile created the save-data manager";
    EXPECT_EQ(vm->GetDifficultyLevel(E_DIFFICULTY::EASY), 1);
    EXPECT_EQ(vm->GetDifficultyLevel(E_DIFFICULTY::NORMAL), 2);
    EXPECT_EQ(vm->GetDifficultyLevel(E_DIFFICULTY::HARD), 3);
    EXPECT_EQ(vm->GetDifficultyLevel(E_DIFFICULTY::VERY_HARD), 4);
    EXPECT_EQ(vm->m_eMode, VariableManager::E_GAME_MODE::ONE_BATTLE);
    EXPECT_EQ(vm->m_eDifficulty, E_DIFFICULTY::NUM);
    EXPECT_TRUE(vm->m_bMainMenu);
    EXPECT_TRUE(log.Contains("Manager: VariableManagerを初期化しました。"));
    EXPECT_TRUE(vm->gameObject().survivesSceneLoad());
}

TEST(VariableManagerTest, ALevelStoredOutOfRangeArrivesWithinTheLevelList) {
    RecordingStore store;
    // The levels run from 0 to 4, so 9 comes back as 4 and -2 as 0.
    store.SetInt("SD_User::HARD_LEVEL", 9);
    store.SetInt("SD_User::EASY_LEVEL", -2);
    SaveTestWorld run(store);
    VariableManager* vm = VariableManager::instance();
    EXPECT_EQ(vm->GetDifficultyLevel(E_DIFFICULTY::HARD), 4);
    EXPECT_EQ(vm->GetDifficultyLevel(E_DIFFICULTY::EASY), 0);
    // Asking the profile itself shows that the limit is applied there, before VariableManager gets
    // the number.
    EXPECT_EQ(SaveDataManager::instance()->USER()->GetDifficultyLevel(E_DIFFICULTY::HARD), 4)
        << "the profile brings what was stored into range on load";
}

TEST(VariableManagerTest, LevelsAreStoredAsGivenAndBadDifficultiesReported) {
    RecordingStore store;
    SaveTestWorld run(store);
    VariableManager* vm = VariableManager::instance();
    vm->SetDifficultyLevel(E_DIFFICULTY::HARD, 7);
    EXPECT_EQ(vm->m_nHardLevel, 7) << "no range check here";
    engine::LogCapture log;
    EXPECT_EQ(vm->GetDifficultyLevel(E_DIFFICULTY::NUM), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NUM無効"));
    // 12 matches no enumerator, so the message carries the bare number where the call above gave
    // the name NUM.
    vm->SetDifficultyLevel(static_cast<E_DIFFICULTY>(12), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "12無効"));
    // The empty store left these three at 0, so a 3 written to one of them would show in the sum.
    EXPECT_EQ(vm->m_nEasyLevel + vm->m_nNormalLevel + vm->m_nVeryHardLevel, 0);
    EXPECT_EQ(vm->m_nHardLevel, 7);
}

TEST(VariableManagerTest, ResetDefaultGameModeForgetsTheLastChoice) {
    RecordingStore store;
    SaveTestWorld run(store);
    VariableManager* vm = VariableManager::instance();
    // Both fields are moved off their defaults first, or a reset that did nothing would pass.
    vm->m_eMode = VariableManager::E_GAME_MODE::VERSUS;
    vm->m_eDifficulty = E_DIFFICULTY::HARD;
    vm->ResetDefaultGameMode();
    EXPECT_EQ(vm->m_eMode, VariableManager::E_GAME_MODE::ONE_BATTLE);
    EXPECT_EQ(vm->m_eDifficulty, E_DIFFICULTY::NUM);
}

TEST(ResultDataTest, WinDrawAndClear) {
    // Winner and own seat both start as NUM: being equal they read as a win, and a winner of NUM
    // reads as a draw.
    ResultControl::ResultData result;
    EXPECT_TRUE(result.IsPlayerWin()) << "a cleared record answers true to both";
    EXPECT_TRUE(result.IsDraw());

    result.m_eMyPlayer = E_PLAYER::DEALER;
    EXPECT_FALSE(result.IsPlayerWin()) << "a draw with my seat set";
    EXPECT_TRUE(result.IsDraw());

    result.m_eWinner = E_PLAYER::DEALER;
    result.m_fElapsedTime = 42.5f;
    // A negative margin beside a win shows that the answer comes from the winner field alone.
    result.m_nCardMargin = -3;
    EXPECT_TRUE(result.IsPlayerWin());
    EXPECT_FALSE(result.IsDraw());
    result.m_eWinner = E_PLAYER::PLAYER1;
    EXPECT_FALSE(result.IsPlayerWin());
    EXPECT_FALSE(result.IsDraw());

    result.Clear();
    EXPECT_EQ(result.m_eWinner, E_PLAYER::NUM);
    EXPECT_EQ(result.m_eMyPlayer, E_PLAYER::NUM);
    EXPECT_EQ(result.m_fElapsedTime, 0.0f);
    EXPECT_EQ(result.m_nCardMargin, 0);
}

}  // namespace
