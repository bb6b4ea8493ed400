#pragma once

#include "ai/AI_Paced.h"

// NORMAL: plans one step ahead, starting the longest run of its layout that
// it can play now. From level 1 its own plays shift its countdown a little.
class AI_Normal : public AI_Paced {
public:
    ENGINE_CLONEABLE(AI_Normal)

    static constexpr Waits WAITS{
        .defaultWait = 70,
        .readyWait = 80,
        .damageWait = 25,
        .delayFrame = 20,
        .noAttachWait = 20,
    };
    static constexpr int DEFAULT_ACCEL_WAIT = 0;

    // Change of the countdown after its own play: a draw in [0, ACCEL_WAIT).
    int ACCEL_WAIT = DEFAULT_ACCEL_WAIT;

    AI_Normal() : AI_Paced(WAITS) {}

    void NoticeReady() override;
    void NoticeChangeLead(Player::E_PLAYER ePlayer, SpeedRule::E_DIRECTION eDirection, int nPreviousCardID,
                          int nNewCardID) override;
    int SelectNextLead(Player& player, GameInfo& gameinfo) override;

protected:
    // Each level also takes 1 from ACCEL_WAIT and from DAMAGE_WAIT.
    void ApplyLevel(int nLevel) override;
    int ChooseCard(const HandCards& attachable, const GC_Main& main) override;
};
