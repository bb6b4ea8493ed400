#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Cards as a test writes and prints them: "5S", "10H", "AD", "KC" (rank,
// then suit: spades, hearts, diamonds, clubs), so that a table set up or
// reported by a test reads like the table.
namespace card_names {

// "5S" -> card ID.
inline int Card(std::string_view name) {
    const char suit = name.back();
    const std::string_view rank = name.substr(0, name.size() - 1);
    const int number = rank == "A"   ? 1
                       : rank == "J" ? 11
                       : rank == "Q" ? 12
                       : rank == "K" ? 13
                                     : std::stoi(std::string(rank));
    const int suitIndex = suit == 'S' ? 0 : suit == 'H' ? 1 : suit == 'D' ? 2 : 3;
    return suitIndex * 13 + number - 1;
}

// Card ID -> "5S"; "--" for anything that is no card.
inline std::string CardName(int id) {
    if (id < 0 || id > 51) return "--";
    static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char suits[] = {'S', 'H', 'D', 'C'};
    return std::string(ranks[id % 13]) + suits[id / 13];
}

inline std::vector<int> Cards(std::initializer_list<std::string_view> names) {
    std::vector<int> ids;
    for (auto name : names)
        ids.push_back(Card(name));
    return ids;
}

}  // namespace card_names
