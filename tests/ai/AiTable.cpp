#include "ai/AiTable.h"

namespace ai_test {

int Card(std::string_view name) {
    const char suit = name.back();
    const std::string_view rank = name.substr(0, name.size() - 1);
    int number = rank == "A"   ? 1
                 : rank == "J" ? 11
                 : rank == "Q" ? 12
                 : rank == "K" ? 13
                               : std::stoi(std::string(rank));
    const int suitIndex = suit == 'S' ? 0 : suit == 'H' ? 1 : suit == 'D' ? 2 : 3;
    return suitIndex * 13 + number - 1;
}

std::string CardName(int id) {
    if (id < 0 || id > 51) return "--";
    static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char suits[] = {'S', 'H', 'D', 'C'};
    return std::string(ranks[id % 13]) + suits[id / 13];
}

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
