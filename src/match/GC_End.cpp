/*
 * Closes a match according to its mode. The tutorial goes straight back to the menu, while the
 * other two modes put the outcome into the shared resultData, send an analytics event and load the
 * result scene. Of these, only ONE_BATTLE also updates the saved play records. FillResultData has
 * to run before GetResultWord, which reads the outcome from resultData and not from m_GameInfo.
 */
#include "match/GC_End.h"

#include <algorithm>

#include "cards/Defines.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "foundation/EnumName.h"
#include "match/GameInfo.h"
#include "save/SD_GameLog.h"
#include "save/SaveDataManager.h"
#include "screens/VariableManager.h"
#include "services/AnalyticsUtility.h"

namespace {
using Mode = VariableManager::E_GAME_MODE;
}

void GC_End::Start() {
    switch (VariableManager::instance()->m_eMode) {
        case Mode::TUTORIAL:
            engine::Scenes::Load("Menu");
            break;
        case Mode::VERSUS:
            // The parameters are written before the scene is requested, so the outcome is in place
            // by the time it loads.
            SetResultSceneParameterVS();
            engine::Scenes::Load("Result");
            break;
        case Mode::ONE_BATTLE:
            SaveGameLog();
            SetResultSceneParameter();
            engine::Scenes::Load("Result");
            break;
        default:
            // NUM and values outside the enum end here: the error is logged and no scene is
            // loaded.
            engine::Log::Error(EnumName(static_cast<int>(VariableManager::instance()->m_eMode),
                                        {"ONE_BATTLE", "VERSUS", "TUTORIAL", "NUM"}) +
                               "は範囲外");
            break;
    }
}

int GC_End::GetCardMargin() const {
    const Player* mine = m_GameInfo->GetMyPlayer();
    const Player* other = m_GameInfo->GetOtherPlayer();
    // A missing seat gives 0, the same value as two equal counts. Otherwise the sign follows my
    // side: 5 against 2 gives 3, and 2 against 5 gives -3.
    if (!mine || !other) return 0;
    return m_GameInfo->GetLedCards(mine->m_eSide) - m_GameInfo->GetLedCards(other->m_eSide);
}

std::string GC_End::GetResultWord() const {
    const ResultData& result = VariableManager::instance()->resultData;
    if (result.IsPlayerWin()) return "win";
    if (result.IsDraw()) return "draw";
    // Whatever is neither a win nor a draw counts as lost.
    return "lose";
}

void GC_End::SaveGameLog() {
    SD_GameLog& log = *SaveDataManager::instance()->GAME_LOG();
    const auto difficulty = VariableManager::instance()->m_eDifficulty;
    const Player::E_PLAYER winner = m_GameInfo->GetWinner();
    const float elapsed = m_GameInfo->GetElapsedTime();

    log.PLAY_COUNT(log.PLAY_COUNT() + 1);
    // Applied to two records below, the overall one and today's, so both move by the same result.
    // When the winner is neither seat, only PLAY_COUNT rises.
    auto record = [&](SD_GameLog::DifficultyRecord* dr) {
        // A difficulty without a record is skipped, while the overall play count above has still
        // been raised.
        if (!dr) return;
        dr->PLAY_COUNT(dr->PLAY_COUNT() + 1);
        if (winner == m_GameInfo->m_eMyPlayer) {
            dr->WIN_COUNT(dr->WIN_COUNT() + 1);
            // The score is a time, so lower is better, and only a win can set it: with 80 stored,
            // a win in 65 replaces it and one in 90 does not.
            if (dr->HIGH_SCORE() > elapsed) dr->HIGH_SCORE(elapsed);
        } else if (winner == m_GameInfo->GetOtherPlayerID()) {
            dr->LOSE_COUNT(dr->LOSE_COUNT() + 1);
        }
    };
    record(log.GetRoleRecord().GetDR(difficulty));
    record(log.GetDailyLog().GetTodayRecord().GetDR(difficulty));
    // Saved once, after both records are updated, so they are written together.
    log.Save(false);
}

void GC_End::FillResultData() {
    ResultData& result = VariableManager::instance()->resultData;
    // Cleared first, so that no field left unassigned below carries over from an earlier match.
    result.Clear();
    result.m_eWinner = m_GameInfo->m_eWinner;
    result.m_eMyPlayer = m_GameInfo->m_eMyPlayer;
    result.m_fElapsedTime = m_GameInfo->m_fElapsedTime;
    result.m_nCardMargin = GetCardMargin();
}

void GC_End::SetResultSceneParameter() {
    FillResultData();
    VariableManager& vm = *VariableManager::instance();
    // The level is raised by one for the summary, so a level of 4 with a win ends in "_5_win".
    const std::string summary = Defines::Game::NameOf(vm.m_eDifficulty) + "_" +
                                std::to_string(vm.GetDifficultyLevel(vm.m_eDifficulty) + 1) + "_" +
                                GetResultWord();
    AnalyticsUtility::CustomEvent("GC_EndGame_SetResultSceneParameter",
                                  {{"Summary", summary},
                                   {"Time", vm.resultData.m_fElapsedTime},
                                   {"Margin", vm.resultData.m_nCardMargin}});
}

// Sends the difficulty as a field of its own, without the level, and leaves the saved records
// alone.
void GC_End::SetResultSceneParameterVS() {
    FillResultData();
    VariableManager& vm = *VariableManager::instance();
    AnalyticsUtility::CustomEvent("GC_EndGame_SetResultSceneParameterVS",
                                  {{"Difficulty", Defines::Game::NameOf(vm.m_eDifficulty)},
                                   {"result", GetResultWord()},
                                   {"Time", vm.resultData.m_fElapsedTime},
                                   {"Margin", vm.resultData.m_nCardMargin}});
}
