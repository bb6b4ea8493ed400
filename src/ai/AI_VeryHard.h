#pragma once

#include "ai/AI_Paced.h"

// VERY_HARD: the quickest pacing. It chooses like HARD with one more stage
// between blocking and runs: it aims at the pile on which the human has more
// playable cards.
class AI_VeryHard : public AI_Paced {
public:
    ENGINE_CLONEABLE(AI_VeryHard)

    static constexpr Waits WAITS{
        .defaultWait = 60,
        .readyWait = 70,
        .damageWait = 15,
        .delayFrame = 5,
        .noAttachWait = 10,
    };
    static constexpr int DEFAULT_ACCEL_WAIT = -5;
    static constexpr int LEVEL_ACCEL_STEP = 2;

    // Change of the countdown after its own play.
    int ACCEL_WAIT = DEFAULT_ACCEL_WAIT;

    AI_VeryHard() : AI_Paced(WAITS) {}

    // The countdown starts at a random value in [READY_WAIT / 10, READY_WAIT).
    void NoticeReady() override;
    void NoticeChangeLead(Player::E_PLAYER ePlayer, SpeedRule::E_DIRECTION eDirection, int nPreviousCardID,
                          int nNewCardID) override;
    int SelectNextLead(Player& player, GameInfo& gameinfo) override;

    // The pile stage: the computer's IDLE cards that fit the pile where the
    // human has more playable cards (a coin decides a tie); empty when the
    // human has none or the computer has nothing for that pile.
    static HandCards PileCandidates(const GC_Main::Hand& own, const GC_Main::Hand& human);

protected:
    // Each level also takes 2 from ACCEL_WAIT.
    void ApplyLevel(int nLevel) override;
    int ChooseCard(const HandCards& attachable, const GC_Main& main) override;
};
