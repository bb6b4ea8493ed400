/*
 * Picks a card by blocking first and by runs second, on top of the shared countdown; lead changes
 * push that countdown up or down between decisions.
 */
#include "ai/AI_Hard.h"

#include "ai/AI_Choice.h"
#include "engine/Random.h"

void AI_Hard::NoticeReady() {
    RestartPacing(engine::Random::Range(READY_WAIT / 10, READY_WAIT));
}

// Its own play takes a fixed 5 calls off by default. The countdown may go below zero here; the
// next SelectHand with a playable card then decides at once.
void AI_Hard::NoticeChangeLead(Player::E_PLAYER ePlayer, SpeedRule::E_DIRECTION, int, int) {
    if (ePlayer == Player::E_PLAYER::DEALER)
        m_nSelectHandCount += engine::Random::Range(0, DAMAGE_WAIT);
    else if (ePlayer == Player::E_PLAYER::PLAYER1)
        m_nSelectHandCount += ACCEL_WAIT;
}

int AI_Hard::ChooseCard(const HandCards& attachable, const GC_Main& main) {
    const HandCards blocking = AI_Choice::BlockingCandidates(attachable, GetAttachableCardIDs(main.m_MyHand));
    if (!blocking.empty()) return RandomChoise(blocking);
    return AI_Choice::RunOrRandom(main.m_OtherHand, attachable);
}

int AI_Hard::SelectNextLead(Player&, GameInfo& gameinfo) {
    const GC_Main* main = GetMain(gameinfo);
    if (!main) return -1;
    return AI_Choice::LeastAnswerableLead(main->m_OtherHand, main->m_MyHand);
}
