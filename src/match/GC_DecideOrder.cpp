/*
 * Looks up the two seats by object name, registers them with m_GameInfo and marks mine as the
 * operator; in modes other than VERSUS it then adds an AI component to the other seat. The seats
 * and m_eMyPlayer are set before GetMyPlayer and GetOtherPlayer are asked for them. The routine
 * has no wait in it, and calls GoNext even if a seat was not found.
 */
#include "match/GC_DecideOrder.h"

#include <string>
#include <vector>

#include "ai/AI_Easy.h"
#include "ai/AI_Hard.h"
#include "ai/AI_Normal.h"
#include "ai/AI_VeryHard.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "match/GameInfo.h"
#include "match/TutorialLog.h"
#include "screens/VariableManager.h"

void GC_DecideOrder::Start() {
    StartRoutine(Run());
}

AI* GC_DecideOrder::AttachOpponent(engine::GameObject& seat) {
    VariableManager& vm = *VariableManager::instance();
    AI* ai = nullptr;
    switch (vm.m_eDifficulty) {
        case Defines::Game::E_DIFFICULTY::EASY:
            ai = &seat.AddComponent<AI_Easy>();
            break;
        case Defines::Game::E_DIFFICULTY::NORMAL:
            ai = &seat.AddComponent<AI_Normal>();
            break;
        case Defines::Game::E_DIFFICULTY::HARD:
            ai = &seat.AddComponent<AI_Hard>();
            break;
        case Defines::Game::E_DIFFICULTY::VERY_HARD:
            ai = &seat.AddComponent<AI_VeryHard>();
            break;
        // Returns before any component is added, so the seat is left without an opponent and
        // NoticeLevel is not reached.
        default:
            LogUnlessTutorial("無効");
            return nullptr;
    }
    ai->NoticeLevel(vm.GetDifficultyLevel(vm.m_eDifficulty));
    return ai;
}

engine::Routine GC_DecideOrder::Run() {
    std::vector<Player*> found;
    for (const auto& root : engine::World::Current().roots())
        if (!root->IsDestroyed()) root->GetComponentsInChildren<Player>(found, true);
    for (int i = 0; i < 2; ++i) {
        const std::string name = "P" + std::to_string(i);
        // Cleared first, so a seat that is not found stays null and does not keep a pointer from
        // an earlier run.
        m_arPlayer[static_cast<std::size_t>(i)] = nullptr;
        for (Player* player : found) {
            if (player->gameObject().name() == name) {
                m_arPlayer[static_cast<std::size_t>(i)] = player;
                // The index serves as name suffix, array slot and seat value at once, so these
                // three must stay in step. The first object with the name wins.
                player->m_ePlayer = static_cast<Player::E_PLAYER>(i);
                break;
            }
        }
    }
    m_GameInfo->SetPlayers({m_arPlayer.begin(), m_arPlayer.end()});
    m_GameInfo->m_eMyPlayer = Player::E_PLAYER::DEALER;
    if (Player* mine = m_GameInfo->GetMyPlayer()) mine->m_bOperator = true;

    // The tutorial comes through here too; with no valid difficulty, AttachOpponent then adds
    // nothing.
    if (VariableManager::instance()->m_eMode != VariableManager::E_GAME_MODE::VERSUS) {
        if (Player* other = m_GameInfo->GetOtherPlayer()) AttachOpponent(other->gameObject());
    }
    GoNext();
    // With no co_await in the body, this statement is what makes the function a coroutine.
    co_return;
}
