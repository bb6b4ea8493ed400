#pragma once

#include "ai/AI_Paced.h"

// HARD: watches the human's layout. It plays, when it can, a card of a number
// that the human could play right now (fitting the same piles, so taking them
// away), otherwise it starts its longest run. Its next lead is the card the
// human can answer least.
class AI_Hard : public AI_Paced {
public:
    ENGINE_CLONEABLE(AI_Hard)

    static constexpr Waits WAITS{
        .defaultWait = 70,
        .readyWait = 80,
        .damageWait = 20,
        .delayFrame = 10,
        .noAttachWait = 15,
    };
    static constexpr int DEFAULT_ACCEL_WAIT = -5;

    // Change of the countdown after its own play.
    int ACCEL_WAIT = DEFAULT_ACCEL_WAIT;

    AI_Hard() : AI_Paced(WAITS) {}

    // The countdown starts at a random value in [READY_WAIT / 10, READY_WAIT).
    void NoticeReady() override;
    void NoticeChangeLead(Player::E_PLAYER ePlayer, SpeedRule::E_DIRECTION eDirection, int nPreviousCardID,
                          int nNewCardID) override;
    int SelectNextLead(Player& player, GameInfo& gameinfo) override;

protected:
    int ChooseCard(const HandCards& attachable, const GC_Main& main) override;
};
