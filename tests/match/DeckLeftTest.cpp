// What is left of a seat's deck, on any lists the seat may hold: each used
// card takes out the first dealt copy of it still left, whatever the IDs.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "match/Player.h"

namespace {

// The rule as it reads: the copy at index i is gone when at least as many of
// its value were used as there are copies of it before i.
std::vector<int> DeckByTheRule(const std::vector<int>& dealt, const std::vector<int>& used) {
    std::vector<int> deck;
    for (std::size_t i = 0; i < dealt.size(); ++i) {
        std::size_t before = 0;
        for (std::size_t j = 0; j < i; ++j)
            if (dealt[j] == dealt[i]) ++before;
        std::size_t uses = 0;
        for (int u : used)
            if (u == dealt[i]) ++uses;
        if (uses <= before) deck.push_back(dealt[i]);
    }
    return deck;
}

}  // namespace

TEST(DeckLeftTest, AgreesWithTheRuleOnRandomLists) {
    // Deck IDs, repeats, and now and then an ID no deck holds (negative or
    // far beyond the 54 cards) in either list.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> deckId(0, 53);
    std::uniform_int_distribution<int> oddId(-70, 200);
    std::uniform_int_distribution<int> size(0, 30);
    for (int round = 0; round < 3000; ++round) {
        const bool odd = round % 5 == 0;
        auto card = [&] {
            return odd && round % 2 == 0 ? oddId(rng) : deckId(rng) % (round % 3 == 0 ? 6 : 54);
        };
        Player seat;
        seat.m_DealtCards.resize(static_cast<std::size_t>(size(rng)));
        for (int& c : seat.m_DealtCards)
            c = card();
        seat.m_UsedCardsList.resize(static_cast<std::size_t>(size(rng)));
        for (int& c : seat.m_UsedCardsList)
            c = round % 7 == 0 ? oddId(rng) : card();
        const std::vector<int> deck = DeckByTheRule(seat.m_DealtCards, seat.m_UsedCardsList);
        ASSERT_EQ(seat.GetCurrentDeck(), deck) << ::testing::PrintToString(seat.m_DealtCards) << " less "
                                               << ::testing::PrintToString(seat.m_UsedCardsList);
        ASSERT_EQ(seat.GetCurrentDeckCount(), static_cast<int>(deck.size()));
        ASSERT_EQ(seat.GetTopCard(false), deck.empty() ? -1 : deck.front());
    }
}

TEST(DeckLeftTest, TakingTheTopCardUsesExactlyThatCopy) {
    // 5, 5, 9 dealt, a 5 used: the second 5 is on top, then the 9.
    Player seat;
    seat.m_DealtCards = {5, 5, 9, 70};
    seat.m_UsedCardsList = {5};
    EXPECT_EQ(seat.GetTopCard(true), 5);
    EXPECT_EQ(seat.GetTopCard(true), 9);
    EXPECT_EQ(seat.GetTopCard(true), 70);
    EXPECT_EQ(seat.GetTopCard(true), -1);
    EXPECT_EQ(seat.m_UsedCardsList, (std::vector<int>{5, 5, 9, 70}));
}
