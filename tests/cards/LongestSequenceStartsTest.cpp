// The first cards of the longest sequences of a hand, read without building
// the sequences, are exactly the fronts of GetLongestSequences.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "CardPrint.h"
#include "cards/SpeedRule.h"

namespace {

std::vector<int> Fronts(const std::vector<int>& hand) {
    std::vector<int> fronts;
    for (const auto& sequence : SpeedRule::GetLongestSequences(hand))
        fronts.push_back(sequence.front());
    return fronts;
}

std::vector<int> Starts(const std::vector<int>& hand) {
    SpeedRule::HandCards cards;
    for (int id : hand)
        cards.push_back(id);
    const auto starts = SpeedRule::GetLongestSequenceStarts(cards);
    return {starts.begin(), starts.end()};
}

}  // namespace

TEST(LongestSequenceStartsTest, HandsWrittenOut) {
    struct Case {
        std::vector<int> hand;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {{}, {}},
        {{7}, {7}},
        // AS, 6S, 10S: nothing fits, each card is a longest sequence.
        {{0, 5, 9}, {0, 5, 9}},
        // AS, KH, 2D: K-A-2 and 2-A-K.
        {{0, 25, 27}, {25, 27}},
        // 4S, 4H, 5S, 5D: the eight runs of four, two from each card.
        {{3, 16, 4, 30}, {3, 3, 16, 16, 4, 4, 30, 30}},
        // A repeated card never follows itself: 4-5 twice, then 5-4 twice.
        {{3, 3, 4}, {3, 3, 4, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsCards(Starts(c.hand)), AsCards(c.starts)) << ::testing::PrintToString(c.hand);
}

TEST(LongestSequenceStartsTest, AgreeWithTheLongestSequencesOnRandomHands) {
    // Up to four cards of any IDs, repeats and IDs outside the deck included;
    // most rounds keep to a few numbers, so that long runs are common.
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> id(-2, 60);
    for (int round = 0; round < 3000; ++round) {
        std::vector<int> hand(static_cast<std::size_t>(round % 5));
        for (int& c : hand)
            c = round % 4 == 0 ? id(rng) : 2 + 13 * (id(rng) % 4) + id(rng) % 4;
        ASSERT_EQ(AsCards(Starts(hand)), AsCards(Fronts(hand))) << ::testing::PrintToString(hand);
    }
}
