/*
 * Chooses the log level by game mode; without a VariableManager the line counts as an error.
 */
#include "match/TutorialLog.h"

#include "engine/Log.h"
#include "screens/VariableManager.h"

void LogUnlessTutorial(const std::string& strText) {
    if (!VariableManager::IsNull() &&
        VariableManager::instance()->m_eMode == VariableManager::E_GAME_MODE::TUTORIAL)
        engine::Log::Info(strText);
    else
        engine::Log::Error(strText);
}
