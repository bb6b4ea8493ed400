#pragma once

#include "ai/AI_Paced.h"

// EASY: the slowest pacing and no plan, any playable card at random. Its own
// plays do not speed it up.
class AI_Easy : public AI_Paced {
public:
    ENGINE_CLONEABLE(AI_Easy)

    static constexpr Waits WAITS{
        .defaultWait = 75,
        .readyWait = 85,
        .damageWait = 30,
        .delayFrame = 30,
        .noAttachWait = 25,
    };

    AI_Easy() : AI_Paced(WAITS) {}

    void NoticeReady() override;
    void NoticeChangeLead(Player::E_PLAYER ePlayer, SpeedRule::E_DIRECTION eDirection, int nPreviousCardID,
                          int nNewCardID) override;
    int SelectNextLead(Player& player, GameInfo& gameinfo) override;

protected:
    int ChooseCard(const HandCards& attachable, const GC_Main& main) override;
};
