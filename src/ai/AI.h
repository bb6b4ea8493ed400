#pragma once

#include <span>
#include <string>

#include "cards/SpeedRule.h"
#include "engine/Behaviour.h"
#include "match/GC_Main.h"
#include "match/Player.h"

class GameInfo;

// A computer opponent of the upper seat. The play loop asks it once per frame
// of play which of its four layout cards to play, tells it of every accepted
// play of either seat and of every restart after a Ready, and at a Ready with
// its deck empty asks which layout card becomes its new lead. It never sees a
// clock: everything it does is counted in those calls.
class AI : public engine::Behaviour {
public:
    using CardInfo = GC_Main::CardInfo;
    using Hand = GC_Main::Hand;
    using HandCards = SpeedRule::HandCards;

    // Applies the sub-level 0..4 of the difficulty, once, right after creation.
    virtual void NoticeLevel(int nLevel) = 0;
    // A play phase begins.
    virtual void NoticeReady() = 0;
    // A card was accepted onto a pile: ePlayer DEALER when the human played,
    // PLAYER1 when this opponent did.
    virtual void NoticeChangeLead(Player::E_PLAYER ePlayer, SpeedRule::E_DIRECTION eDirection,
                                  int nPreviousCardID, int nNewCardID) = 0;
    // The slot 0..3 of the layout card to play now, or -1 for no move.
    virtual int SelectHand(Player& player, GameInfo& gameinfo) = 0;
    // The slot of an IDLE layout card that becomes the new lead.
    virtual int SelectNextLead(Player& player, GameInfo& gameinfo) = 0;

    int SelectHandCount() const { return m_nSelectHandCount; }

protected:
    AI() = default;
    AI(const AI& other) = default;

    // Calls of SelectHand until the next decision.
    int m_nSelectHandCount = 0;

    // The running play loop: the last controller of the match, or null.
    const GC_Main* GetMain(const GameInfo& gameinfo);

    // AI_Choice::RandomChoise.
    static int RandomChoise(std::span<const int> list);
    // The first slot holding that card, or -1.
    static int GetCardInfoIndex(const Hand& arrayCI, int nCardID);
    // The cards of the IDLE slots that fit some pile, in slot order.
    static HandCards GetAttachableCardIDs(const Hand& cardInfos);
    static void aiPrint(const std::string& strMessage);

    // The controller list only grows: the last lookup holds while its length does.
    const GameInfo* m_mainOf = nullptr;
    int m_mainAt = -1;
    const GC_Main* m_main = nullptr;

    static bool IsAttachable(SpeedRule::E_ATTACHABLE_POSITION ePos) {
        return ePos == SpeedRule::E_ATTACHABLE_POSITION::RIGHT ||
               ePos == SpeedRule::E_ATTACHABLE_POSITION::LEFT ||
               ePos == SpeedRule::E_ATTACHABLE_POSITION::BOTH;
    }
};
