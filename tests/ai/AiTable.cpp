/*
 * Builds a table without a running match: the constructor links the players and the play loop to
 * the GameInfo, then sets default piles and empty hands. Piles must be set before the hands,
 * because Fill works out eAttachablePos against the piles of that moment; after a change of piles,
 * fill the hands again.
 */
#include "ai/AiTable.h"

namespace ai_test {

AiTable::AiTable() {
    info.SetGC(&main);
    human.m_ePlayer = Player::E_PLAYER::DEALER;
    computer.m_ePlayer = Player::E_PLAYER::PLAYER1;
    info.SetPlayers({&human, &computer});
    info.m_eMyPlayer = Player::E_PLAYER::DEALER;
    Piles("3S", "QH");
    Computer({{""}, {""}, {""}, {""}});
    Human({{""}, {""}, {""}, {""}});
}

void AiTable::Piles(std::string_view right, std::string_view left) {
    info.m_MyLeads = {Card(right)};
    info.m_OtherLeads = {Card(left)};
}

void AiTable::Fill(GC_Main::Hand& hand, std::initializer_list<Slot> slots) {
    std::size_t i = 0;
    for (const Slot& slot : slots) {
        GC_Main::CardInfo& ci = hand[i++];
        // Clears what an earlier layout left; slots beyond the list keep their old record.
        ci = GC_Main::CardInfo{};
        if (slot.card.empty()) {
            ci.eState = State::END;
            continue;
        }
        ci.nCardID = Card(slot.card);
        ci.eState = slot.state;
        ci.nStateCount = 1;
        ci.eAttachablePos = info.GetAttachablePos(ci.nCardID);
    }
}

void AiTable::Computer(std::initializer_list<Slot> slots) {
    Fill(main.m_OtherHand, slots);
}

void AiTable::Human(std::initializer_list<Slot> slots) {
    Fill(main.m_MyHand, slots);
}

}  // namespace ai_test
