#pragma once

#include "ai/AI.h"

// The fallback opponent a seat attaches to itself when it has none (the
// tutorial): a random playable card every DEFAULT_WAIT + 1 calls, after
// READY_WAIT calls at the start of each play phase. No delay line, no floor.
class AI_Random : public AI {
public:
    ENGINE_CLONEABLE(AI_Random)

    static constexpr int DEFAULT_WAIT = 60;
    static constexpr int READY_WAIT = 180;

    void NoticeLevel(int) override {}
    void NoticeReady() override { m_nSelectHandCount = READY_WAIT; }
    void NoticeChangeLead(Player::E_PLAYER, SpeedRule::E_DIRECTION, int, int) override {}
    // Plays from the layout of the seat `player` names.
    int SelectHand(Player& player, GameInfo& gameinfo) override;
    int SelectNextLead(Player& player, GameInfo& gameinfo) override;

private:
    static const GC_Main::Hand* LayoutOf(const Player& player, const GC_Main& main);
};
