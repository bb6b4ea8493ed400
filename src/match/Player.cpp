#include "match/Player.h"

#include "ai/AI.h"
#include "ai/AI_Random.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/EnumName.h"
#include "match/TutorialLog.h"

std::vector<int> Player::GetCurrentDeck() const {
    std::vector<int> deck = m_DealtCards;
    for (int used : m_UsedCardsList) {
        for (auto it = deck.begin(); it != deck.end(); ++it) {
            if (*it == used) {
                deck.erase(it);
                break;
            }
        }
    }
    return deck;
}

int Player::GetCurrentDeckCount() const {
    return static_cast<int>(GetCurrentDeck().size());
}

int Player::GetTopCard(bool bUse) {
    std::vector<int> deck = GetCurrentDeck();
    if (deck.empty()) return -1;
    int top = deck.front();
    if (bUse) AddUsedCard(top);
    return top;
}

std::vector<Player::E_PLAYER> Player::GetAllPlayer() {
    return {E_PLAYER::DEALER, E_PLAYER::PLAYER1};
}

Player::E_PLAYER Player::GetNextPlayer(E_PLAYER ePlayer) {
    return static_cast<E_PLAYER>((static_cast<int>(ePlayer) + 1) % 2);
}

Player::E_PLAYER Player::GetNNextPlayer(E_PLAYER ePlayer, int count) {
    for (int i = 0; i < count; ++i)
        ePlayer = GetNextPlayer(ePlayer);
    return ePlayer;
}

Player::E_PLAYER Player::GetPreviousPlayer(E_PLAYER ePlayer) {
    return GetNextPlayer(ePlayer);
}

std::string Player::NameOf(E_PLAYER ePlayer) {
    return EnumName(static_cast<int>(ePlayer), {"DEALER", "PLAYER1", "NUM"});
}

void Player::SetAI() {
    if (m_AI) return;
    m_AI = gameObject().GetComponent<AI>();
    if (m_AI) return;
    LogUnlessTutorial("AIがついてないので作成");
    m_AI = &gameObject().AddComponent<AI_Random>();
}

void Player::AI_NoticeReady() {
    SetAI();
    m_AI->NoticeReady();
}

void Player::AI_NoticeChangeLead(E_PLAYER ePlayer, SpeedRule::E_DIRECTION eDirection, int nPreviousCardID,
                                 int nNewCardID) {
    SetAI();
    m_AI->NoticeChangeLead(ePlayer, eDirection, nPreviousCardID, nNewCardID);
}

int Player::AI_SelectHand() {
    SetAI();
    return m_AI->SelectHand(*this, *m_GameInfo);
}

int Player::AI_SelectNextLead() {
    SetAI();
    return m_AI->SelectNextLead(*this, *m_GameInfo);
}
