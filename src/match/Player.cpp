#include "match/Player.h"

#include "ai/AI.h"
#include "ai/AI_Random.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/EnumName.h"
#include "match/TutorialLog.h"

namespace {

// Each used card takes out the first dealt copy of it still left, so the copy
// at `index` is gone when at least as many of its value were used as there
// are copies of it before `index`.
bool IsUsedAt(const std::vector<int>& dealt, const std::vector<int>& used, std::size_t index) {
    const int card = dealt[index];
    std::size_t before = 0;
    for (std::size_t i = 0; i < index; ++i)
        if (dealt[i] == card) ++before;
    std::size_t uses = 0;
    for (int u : used)
        if (u == card && ++uses > before) return true;
    return false;
}

}  // namespace

std::vector<int> Player::GetCurrentDeck() const {
    std::vector<int> deck;
    for (std::size_t i = 0; i < m_DealtCards.size(); ++i)
        if (!IsUsedAt(m_DealtCards, m_UsedCardsList, i)) deck.push_back(m_DealtCards[i]);
    return deck;
}

int Player::GetCurrentDeckCount() const {
    int count = 0;
    for (std::size_t i = 0; i < m_DealtCards.size(); ++i)
        if (!IsUsedAt(m_DealtCards, m_UsedCardsList, i)) ++count;
    return count;
}

int Player::GetTopCard(bool bUse) {
    for (std::size_t i = 0; i < m_DealtCards.size(); ++i) {
        if (IsUsedAt(m_DealtCards, m_UsedCardsList, i)) continue;
        const int top = m_DealtCards[i];
        if (bUse) AddUsedCard(top);
        return top;
    }
    return -1;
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
