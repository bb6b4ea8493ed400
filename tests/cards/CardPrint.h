/*
 * Wraps card IDs in a type of their own so that a failed comparison prints card names instead of
 * bare integers. AsCards converts a hand or a list of sequences, and gtest finds PrintTo through
 * the namespace of Card.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cards/Trump.h"

// Cards in test output read like the table: "AS", "10H", "QD", "KC".
struct Card {
    int id;
    bool operator==(const Card&) const = default;
};

inline std::string CardName(int id) {
    // Without this check 60 would print as "9C", a card that exists.
    if (!Trump::IsValidID(id)) return "#" + std::to_string(id);
    // Indexed by the E_SUIT value, so the letters must keep the enum's order.
    static const char kSuits[] = {'S', 'H', 'D', 'C'};
    return Trump::GetNumberName(Trump::GetNumber(id)) + kSuits[static_cast<int>(Trump::GetSuit(id))];
}

inline void PrintTo(const Card& card, std::ostream* os) {
    *os << CardName(card.id);
}

inline std::vector<Card> AsCards(const std::vector<int>& ids) {
    std::vector<Card> cards;
    for (int id : ids)
        cards.push_back({id});
    return cards;
}

inline std::vector<std::vector<Card>> AsCards(const std::vector<std::vector<int>>& sequences) {
    std::vector<std::vector<Card>> out;
    for (const auto& s : sequences)
        out.push_back(AsCards(s));
    return out;
}
