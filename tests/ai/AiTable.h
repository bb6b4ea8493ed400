#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "match/GC_Main.h"
#include "match/GameInfo.h"
#include "match/Player.h"
#include "support/CardNames.h"

namespace ai_test {

using card_names::Card;
using card_names::CardName;

// A table as the opponents see it: the two piles and the two layouts, with
// the play loop's record of each slot. Not a running match.
struct AiTable {
    using State = GC_Main::CardInfo::E_STATE;
    // A slot: a card in a state; "" is a used-up slot.
    struct Slot {
        std::string_view card;
        State state = State::IDLE;
    };

    GameInfo info;
    GC_Main main;
    Player human;
    Player computer;

    AiTable();
    // Right pile top, left pile top.
    void Piles(std::string_view right, std::string_view left);
    // The layouts; each card's eAttachablePos is worked out against the piles.
    void Computer(std::initializer_list<Slot> slots);
    void Human(std::initializer_list<Slot> slots);
    void Fill(GC_Main::Hand& hand, std::initializer_list<Slot> slots);
    // The card in a computer slot.
    int ComputerCard(int slot) const { return main.m_OtherHand[static_cast<std::size_t>(slot)].nCardID; }
};

}  // namespace ai_test
