#pragma once

#include <vector>

#include "cards/SpeedRule.h"
#include "engine/Component.h"
#include "match/Player.h"

class GameController;

// The state of one match: the controllers handed over so far, the two seats,
// the two lead piles in the middle, the winner and the play time. The piles
// only grow: m_MyLeads is the right pile, m_OtherLeads the left one, both
// played on by both seats; the last element is the top card.
class GameInfo : public engine::Component {
public:
    ENGINE_CLONEABLE(GameInfo)

    // Every controller created by a hand-over; the last one runs now.
    std::vector<GameController*> m_GCList;
    // DEALER first.
    std::vector<Player*> m_PlayerList;
    Player::E_PLAYER m_eMyPlayer = Player::E_PLAYER::NUM;
    std::vector<int> m_MyLeads;
    std::vector<int> m_OtherLeads;
    // NUM for a draw.
    Player::E_PLAYER m_eWinner = Player::E_PLAYER::NUM;
    float m_fElapsedTime = 0.0f;

    void SetGC(GameController* gc) { m_GCList.push_back(gc); }
    int GetGCNumber() const { return static_cast<int>(m_GCList.size()); }
    // Null for an index outside the list.
    GameController* GetGC(int nIndex) const;
    void ClearGC() { m_GCList.clear(); }

    // Keeps, for the seats DEALER and PLAYER1 in that order, the first given
    // seat with that number, and ties it to this match.
    void SetPlayers(const std::vector<Player*>& arPlayers);
    // Null when no seat has that number.
    Player* GetPlayer(Player::E_PLAYER ePlayer) const;
    Player* GetMyPlayer() const { return GetPlayer(m_eMyPlayer); }
    bool IsMyPlayer(Player::E_PLAYER ePlayer) const { return ePlayer == m_eMyPlayer; }
    Player::E_PLAYER GetOtherPlayerID() const;
    Player* GetOtherPlayer() const { return GetPlayer(GetOtherPlayerID()); }
    bool IsOtherPlayer(Player::E_PLAYER ePlayer) const { return ePlayer != m_eMyPlayer; }
    // A seat's screen place: 0 for my seat (the lower panel), 1 for the other.
    int AdjustGap(int nIndex) const;
    int AdjustGap(Player::E_PLAYER ePlayer) const { return AdjustGap(static_cast<int>(ePlayer)); }

    // Cards of that colour on the two piles together: each side plays only
    // its own colour, so this is what a seat has put out.
    int GetLedCards(SpeedRule::E_SIDE eSide) const;
    int GetTopMyLead() const { return m_MyLeads.empty() ? -1 : m_MyLeads.back(); }
    int GetTopOtherLead() const { return m_OtherLeads.empty() ? -1 : m_OtherLeads.back(); }
    // The piles the card fits now; meaningful while both piles hold a card.
    SpeedRule::E_ATTACHABLE_POSITION GetAttachablePos(int nCardID) const {
        return AttachablePosOn(SpeedRule::FitsOn(GetTopMyLead()), SpeedRule::FitsOn(GetTopOtherLead()),
                               nCardID);
    }
    // The piles the card fits, given what fits the right and the left pile's top.
    static SpeedRule::E_ATTACHABLE_POSITION AttachablePosOn(SpeedRule::Fits right, SpeedRule::Fits left,
                                                            int nCardID) {
        const int bits = (right.Contains(nCardID) ? 1 : 0) | (left.Contains(nCardID) ? 2 : 0);
        return static_cast<SpeedRule::E_ATTACHABLE_POSITION>(bits);
    }

    void SetWinner(Player::E_PLAYER eWinner) { m_eWinner = eWinner; }
    Player::E_PLAYER GetWinner() const { return m_eWinner; }
    // Adds the frame's scaled elapsed time.
    void UpdateTime();
    float GetElapsedTime() const { return m_fElapsedTime; }

    static bool IsRedCard(int nCardID) { return nCardID >= 13 && nCardID <= 38; }
};
