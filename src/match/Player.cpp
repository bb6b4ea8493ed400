#include "match/Player.h"

#include <array>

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

// Calls visit(card) for each dealt card still in the deck, in deck order,
// until it returns false. Card IDs of a deck (below 64) are counted in one
// pass over each list: walking the dealt cards, a copy is gone while uses of
// its value are left over for it. Other IDs take the pairwise count.
template <typename Visit>
void ForEachLeft(const std::vector<int>& dealt, const std::vector<int>& used, Visit visit) {
    constexpr int kCounted = 64;
    auto counted = [](int id) { return id >= 0 && id < kCounted; };
    bool all = true;
    for (int id : dealt)
        all = all && counted(id);
    for (int id : used)
        all = all && counted(id);
    if (!all) {
        for (std::size_t i = 0; i < dealt.size(); ++i)
            if (!IsUsedAt(dealt, used, i) && !visit(dealt[i])) return;
        return;
    }
    std::array<int, kCounted> uses{};
    for (int id : used)
        ++uses[static_cast<std::size_t>(id)];
    for (int id : dealt) {
        int& left = uses[static_cast<std::size_t>(id)];
        if (left > 0) {
            --left;
            continue;
        }
        if (!visit(id)) return;
    }
}

}  // namespace

std::vector<int> Player::GetCurrentDeck() const {
    std::vector<int> deck;
    ForEachLeft(m_DealtCards, m_UsedCardsList, [&](int card) {
        deck.push_back(card);
        return true;
    });
    return deck;
}

int Player::GetCurrentDeckCount() const {
    int count = 0;
    ForEachLeft(m_DealtCards, m_UsedCardsList, [&](int) {
        ++count;
        return true;
    });
    return count;
}

int Player::GetTopCard(bool bUse) {
    int top = -1;
    ForEachLeft(m_DealtCards, m_UsedCardsList, [&](int card) {
        top = card;
        return false;
    });
    if (top != -1 && bUse) AddUsedCard(top);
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
