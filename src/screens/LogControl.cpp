/*
 * Turns the stored game log into the statistics text and hands it to UI_Log. The text is rebuilt
 * from the log on each call, in the order of the difficulties, and stays empty when there is no
 * log.
 */
#include "screens/LogControl.h"

#include <cstdio>

#include "cards/Defines.h"
#include "engine/Scenes.h"
#include "save/SaveDataManager.h"
#include "screens/UI_Log.h"
#include "screens/VariableManager.h"

namespace {
std::string Fixed2(double value) {
    // snprintf is bounded by the buffer size, so a very long number is cut rather than written
    // past the end.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}
}  // namespace

void LogControl::Awake() {
    // LogText goes through the save manager's instance, hence the test before it is called this
    // early.
    if (!SaveDataManager::IsNull() && m_UI_Log) m_UI_Log->SetText(LogText());
}

void LogControl::Start() {
    VariableManager::instance()->m_bMainMenu = false;
    if (m_UI_Log) m_UI_Log->SetText(LogText());
}

void LogControl::ClickReturn() {
    engine::Scenes::Load("Menu");
}

std::string LogControl::LogText() {
    using E = Defines::Game::E_DIFFICULTY;
    std::string text;
    SD_GameLog* log = SaveDataManager::instance()->GAME_LOG();
    if (!log) return text;
    for (E d : {E::EASY, E::NORMAL, E::HARD, E::VERY_HARD}) {
        const auto* dr = log->GetRoleRecord().GetDR(d);
        if (!dr) continue;
        int played = dr->PLAY_COUNT();
        int won = dr->WIN_COUNT();
        int lost = dr->LOSE_COUNT();
        // With no games played the rate is 0 instead of a division by zero. 3 wins in 8 games give
        // 0.375, printed as 37.50%.
        double rate = played > 0 ? static_cast<double>(won) / played : 0.0;
        text += Defines::Game::GetDifficultyName(d) + "\n";
        text += "　遊んだ回数　　　：" + std::to_string(played) + "\n";
        text += "　勝った回数　　　：" + std::to_string(won) + "\n";
        text += "　負けた回数　　　：" + std::to_string(lost) + "\n";
        // Draws are derived, not read: 8 played, 3 won and 4 lost leave 1.
        text += "　引き分けた回数　：" + std::to_string(played - won - lost) + "\n";
        text += "　勝率　　　　　　：" + Fixed2(rate * 100.0) + "%\n";
        // A time that is not below MAX_TIME prints no score line; both branches still end the
        // block with one blank line.
        if (dr->HIGH_SCORE() < Defines::Game::MAX_TIME)
            text += "　ハイスコア　　　：" + Fixed2(dr->HIGH_SCORE()) + "秒\n\n";
        else
            text += "\n";
    }
    return text;
}
