/*
 * Chooses by runs alone and never looks at the human's hand. Levels reach it through ApplyLevel,
 * which changes the waits that NoticeChangeLead draws from.
 */
#include "ai/AI_Normal.h"

#include "ai/AI_Choice.h"
#include "engine/Random.h"

// Works on the current values, so repeated calls add up. Level 4 on fresh defaults gives
// ACCEL_WAIT -4, for draws of -3 to 0, and DAMAGE_WAIT 21, for draws of 0 to 20.
void AI_Normal::ApplyLevel(int nLevel) {
    ACCEL_WAIT -= nLevel;
    DAMAGE_WAIT -= nLevel;
}

void AI_Normal::NoticeReady() {
    RestartPacing(READY_WAIT);
}

void AI_Normal::NoticeChangeLead(Player::E_PLAYER ePlayer, SpeedRule::E_DIRECTION, int, int) {
    // From level 1 ACCEL_WAIT is negative: the reversed range draws in
    // (ACCEL_WAIT, 0], so the opponent's own plays bring its next move closer.
    if (ePlayer == Player::E_PLAYER::DEALER)
        m_nSelectHandCount += engine::Random::Range(0, DAMAGE_WAIT);
    else if (ePlayer == Player::E_PLAYER::PLAYER1)
        m_nSelectHandCount += engine::Random::Range(0, ACCEL_WAIT);
}

int AI_Normal::ChooseCard(const HandCards& attachable, const GC_Main& main) {
    return AI_Choice::RunOrRandom(main.m_OtherHand, attachable);
}

int AI_Normal::SelectNextLead(Player&, GameInfo& gameinfo) {
    const GC_Main* main = GetMain(gameinfo);
    if (!main) return -1;
    HandCards cards;
    for (int slot : AI_Choice::NextLeadSlots(main->m_OtherHand))
        cards.push_back(main->m_OtherHand[static_cast<std::size_t>(slot)].nCardID);
    if (cards.empty()) return -1;
    // The run step answers with a card ID, while callers expect a slot, hence the lookup.
    return GetCardInfoIndex(main->m_OtherHand, AI_Choice::FirstOfRandomLongestRun(cards));
}
