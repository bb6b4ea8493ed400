#pragma once

#include <string>
#include <vector>

#include "cards/SpeedRule.h"
#include "engine/Behaviour.h"

class AI;
class GameInfo;

// One seat at the table: its colour, the 26 cards dealt to it and those
// already taken from its deck, and the computer opponent that plays it when
// it is not the local user's seat. The four face-up cards live in the play
// loop's hand slots, not here.
class Player : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(Player)

    // As a winner, NUM means a draw.
    enum class E_PLAYER : int { DEALER, PLAYER1, NUM };

    bool m_bOperator = false;
    E_PLAYER m_ePlayer = E_PLAYER::NUM;
    SpeedRule::E_SIDE m_eSide = SpeedRule::E_SIDE::NUM;
    // Dealing order; the deck is taken from the front.
    std::vector<int> m_DealtCards;
    // In the order the cards left the deck.
    std::vector<int> m_UsedCardsList;
    AI* m_AI = nullptr;
    GameInfo* m_GameInfo = nullptr;

    void SetGameInfo(GameInfo* ginfo) { m_GameInfo = ginfo; }
    // m_DealtCards less the used cards (first occurrence each), order kept.
    std::vector<int> GetCurrentDeck() const;
    int GetCurrentDeckCount() const;
    // The deck's first card, or -1 when it is empty; bUse takes it off the deck.
    int GetTopCard(bool bUse);
    void AddUsedCard(int nCardID) { m_UsedCardsList.push_back(nCardID); }

    static std::vector<E_PLAYER> GetAllPlayer();
    static E_PLAYER GetNextPlayer(E_PLAYER ePlayer);
    static E_PLAYER GetNNextPlayer(E_PLAYER ePlayer, int count);
    // With two seats the previous seat is the next one.
    static E_PLAYER GetPreviousPlayer(E_PLAYER ePlayer);
    static std::string NameOf(E_PLAYER ePlayer);

    // The play loop reaches the computer opponent only through these; a seat
    // without one gets the random opponent on first use.
    void AI_NoticeReady();
    void AI_NoticeChangeLead(E_PLAYER ePlayer, SpeedRule::E_DIRECTION eDirection, int nPreviousCardID,
                             int nNewCardID);
    int AI_SelectHand();
    int AI_SelectNextLead();

private:
    void SetAI();
};
