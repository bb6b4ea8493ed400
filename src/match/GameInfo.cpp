/*
 * Keeps the match state that the controllers share, and answers questions about seats and piles.
 * Seat arithmetic works modulo 2 and relies on m_eMyPlayer being one of the two seats.
 */
#include "match/GameInfo.h"

#include "engine/Time.h"

GameController* GameInfo::GetGC(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetGCNumber()) return nullptr;
    return m_GCList[static_cast<std::size_t>(nIndex)];
}

void GameInfo::SetPlayers(const std::vector<Player*>& arPlayers) {
    m_PlayerList.clear();
    // The outer loop runs over the seats, so the list follows seat order whatever the order of the
    // input. Null entries and seats without a player are passed over.
    for (Player::E_PLAYER seat : Player::GetAllPlayer()) {
        for (Player* player : arPlayers) {
            if (player && player->m_ePlayer == seat) {
                player->SetGameInfo(this);
                m_PlayerList.push_back(player);
                break;
            }
        }
    }
}

Player* GameInfo::GetPlayer(Player::E_PLAYER ePlayer) const {
    for (Player* player : m_PlayerList)
        if (player->m_ePlayer == ePlayer) return player;
    return nullptr;
}

Player::E_PLAYER GameInfo::GetOtherPlayerID() const {
    return static_cast<Player::E_PLAYER>((static_cast<int>(m_eMyPlayer) + 1) % 2);
}

int GameInfo::AdjustGap(int nIndex) const {
    // Adding 2 keeps the remainder from going negative: index 0 with my seat 1 gives (0 - 1 + 2) %
    // 2 = 1.
    return (nIndex - static_cast<int>(m_eMyPlayer) + 2) % 2;
}

int GameInfo::GetLedCards(SpeedRule::E_SIDE eSide) const {
    if (eSide != SpeedRule::E_SIDE::RED && eSide != SpeedRule::E_SIDE::BLACK) return 0;
    const bool red = eSide == SpeedRule::E_SIDE::RED;
    int count = 0;
    for (const auto* pile : {&m_MyLeads, &m_OtherLeads})
        for (int id : *pile)
            if (IsRedCard(id) == red) ++count;
    return count;
}

void GameInfo::UpdateTime() {
    m_fElapsedTime += engine::Time::deltaTime();
}
