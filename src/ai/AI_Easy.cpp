/*
 * The weakest chooser: a random playable card, and a random IDLE slot as next lead.
 */
#include "ai/AI_Easy.h"

#include "ai/AI_Choice.h"
#include "engine/Random.h"

void AI_Easy::NoticeReady() {
    RestartPacing(READY_WAIT);
}

// With DAMAGE_WAIT at 30 the draw is 7 to 29, so each lead change by DEALER costs this opponent at
// least 7 calls.
void AI_Easy::NoticeChangeLead(Player::E_PLAYER ePlayer, SpeedRule::E_DIRECTION, int, int) {
    if (ePlayer == Player::E_PLAYER::DEALER)
        m_nSelectHandCount += engine::Random::Range(DAMAGE_WAIT / 4, DAMAGE_WAIT);
}

int AI_Easy::ChooseCard(const HandCards& attachable, const GC_Main&) {
    return RandomChoise(attachable);
}

int AI_Easy::SelectNextLead(Player&, GameInfo& gameinfo) {
    const GC_Main* main = GetMain(gameinfo);
    if (!main) return -1;
    const HandCards slots = AI_Choice::NextLeadSlots(main->m_OtherHand);
    if (slots.empty()) return -1;
    return RandomChoise(slots);
}
