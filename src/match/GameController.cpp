/*
 * Passes the match from one phase to the next and supplies the names shown for the seats. A
 * hand-over stops the running controller, copies the next template, records the copy in GameInfo
 * and only then activates it.
 */
#include "match/GameController.h"

#include "cards/ConstString.h"
#include "cards/Defines.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/GameInfo.h"
#include "match/TutorialLog.h"
#include "save/SD_User.h"
#include "save/SaveDataManager.h"
#include "screens/VariableManager.h"

GameController* GameController::GoNext() {
    gameObject().SetActive(false);
    // Without a next template the chain ends here, with this controller already switched off.
    if (!m_Next) return nullptr;
    engine::GameObject& copy =
        engine::GameObject::Instantiate(m_Next->gameObject(), m_Next->gameObject().parent());
    GameController* next = copy.GetComponent<GameController>();
    // The list's last entry counts as the running controller; MatchPause reads it to see whether
    // the outcome is known.
    m_GameInfo->SetGC(next);
    // Set while the copy is still inactive, so that it has its match state before it runs.
    next->SetParam(m_UIs, m_GameInfo);
    copy.SetActive(true);
    return next;
}

std::string GameController::GetPlayerName(Player::E_PLAYER ePlayer) const {
    const VariableManager& vm = *VariableManager::instance();
    const bool mine = m_GameInfo->IsMyPlayer(ePlayer);
    if (vm.m_eMode == VariableManager::E_GAME_MODE::VERSUS)
        return ConstString::Get(mine ? ConstString::E_STRING::VERSUS_USER_1
                                     : ConstString::E_STRING::VERSUS_USER_2);
    // My seat is settled first; the difficulty names only the computer's seat.
    if (mine) return SaveDataManager::instance()->USER()->PLAYER_NAME();
    switch (vm.m_eDifficulty) {
        case Defines::Game::E_DIFFICULTY::EASY:
            return ConstString::Get(ConstString::E_STRING::COM_NAME_EASY);
        case Defines::Game::E_DIFFICULTY::NORMAL:
            return ConstString::Get(ConstString::E_STRING::COM_NAME_NORMAL);
        case Defines::Game::E_DIFFICULTY::HARD:
            return ConstString::Get(ConstString::E_STRING::COM_NAME_HARD);
        case Defines::Game::E_DIFFICULTY::VERY_HARD:
            return ConstString::Get(ConstString::E_STRING::COM_NAME_VERY_HARD);
        default:
            LogUnlessTutorial("無効");
            return "";
    }
}

void GameController::gcPrint(const std::string& strMessage) {
    engine::Log::Info(strMessage);
}
