/*
 * Checks which cards may lie next to each other and the sequences built from that rule. The number
 * rule is pinned by a table, and the ID rule is compared with it over the whole deck. Small hands
 * have their sequences written out, while random hands are compared with a separate depth-first
 * search or with the longest entries of the full list. The order of the sequences is part of what
 * is checked, and the random engines have fixed seeds. AsCards wraps both sides so that failures
 * show card names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "CardPrint.h"
#include "cards/SpeedRule.h"
#include "cards/Trump.h"
#include "engine/Log.h"

using Sequences = std::vector<std::vector<int>>;

TEST(SpeedRuleTest, AttachableNumbers) {
    struct Case {
        int lead, play;
        bool fits;
    };
    // Numbers fit when they differ by one, or when they are 1 and 13. The rule does not check the
    // range, so 0 fits 1 and 14 fits 13. The extreme pairs guard the arithmetic: INT32_MAX -
    // INT32_MIN is 2^32 - 1, which wrapped to 32 bits is -1 and would look like a neighbour.
    const Case cases[] = {
        {1, 13, true},
        {13, 1, true},
        {12, 13, true},
        {2, 1, true},
        {1, 2, true},
        {7, 8, true},
        {7, 6, true},
        {1, 12, false},
        {7, 7, false},
        {13, 11, false},
        {13, 12, true},
        {5, 7, false},
        {0, 1, true},
        {14, 13, true},
        {INT32_MAX, INT32_MIN, false},
        {INT32_MIN, INT32_MAX, false},
        {INT32_MAX, INT32_MAX - 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpeedRule::IsAttachableNumber(c.lead, c.play), c.fits) << c.lead << " <- " << c.play;
}

// An ID's number is id % 13 + 1, so 25 is a king and 30 a five. Suit plays no part.
TEST(SpeedRuleTest, AttachableIds) {
    EXPECT_TRUE(SpeedRule::IsAttachableID(0, 25));   // AS and KH
    EXPECT_TRUE(SpeedRule::IsAttachableID(13, 14));  // AH and 2H
    EXPECT_FALSE(SpeedRule::IsAttachableID(4, 30));  // two fives
    EXPECT_TRUE(SpeedRule::IsAttachableID(3, 30));   // 4S and 5D
}

// Goes through all 52 * 52 pairs, a card with itself included. Symmetry means that a valid
// sequence is also valid when reversed.
TEST(SpeedRuleTest, IdRuleIsSymmetricAndAgreesWithTheNumberRule) {
    for (int lead = 0; lead < 52; ++lead) {
        for (int play = 0; play < 52; ++play) {
            bool byId = SpeedRule::IsAttachableID(lead, play);
            EXPECT_EQ(byId, SpeedRule::IsAttachableID(play, lead)) << CardName(lead) << " " << CardName(play);
            EXPECT_EQ(byId, SpeedRule::IsAttachableNumber(Trump::GetNumber(lead), Trump::GetNumber(play)))
                << CardName(lead) << " <- " << CardName(play);
        }
    }
}

TEST(SpeedRuleTest, SequencesOfSmallHands) {
    EXPECT_EQ(AsCards(SpeedRule::GetSequences({4, 5})), AsCards(Sequences{{4}, {5}, {4, 5}, {5, 4}}));
    // Three single cards, four pairs and two triples, shorter ones first and then by position in
    // the hand. The king and the two never touch, so the ace has to be in the middle.
    EXPECT_EQ(
        AsCards(SpeedRule::GetSequences({0, 25, 27})),
        AsCards(Sequences{{0}, {25}, {27}, {0, 25}, {0, 27}, {25, 0}, {27, 0}, {25, 0, 27}, {27, 0, 25}}));
    EXPECT_EQ(AsCards(SpeedRule::GetLongestSequences({0, 25, 27})),
              AsCards(Sequences{{25, 0, 27}, {27, 0, 25}}));
    EXPECT_EQ(AsCards(SpeedRule::GetSequences({7})), AsCards(Sequences{{7}}));
    EXPECT_EQ(AsCards(SpeedRule::GetLongestSequences({7})), AsCards(Sequences{{7}}));
    // An empty hand has no sequences at all, not one empty sequence.
    EXPECT_TRUE(SpeedRule::GetSequences({}).empty());
    EXPECT_TRUE(SpeedRule::GetLongestSequences({}).empty());
    EXPECT_EQ(SpeedRule::GetLongestSequenceLength({}), 0);
    // No card fits another: only the single cards.
    EXPECT_EQ(AsCards(SpeedRule::GetLongestSequences({0, 5, 9})), AsCards(Sequences{{0}, {5}, {9}}));
}

TEST(SpeedRuleTest, SequencesGoUpAndDown) {
    // 4S, 4H, 5S, 5D: each four fits each five.
    auto all = SpeedRule::GetSequences({3, 16, 4, 30});
    // 4 single cards, 4 * 2 = 8 pairs, 8 triples and 8 runs of four. After a pair, one card is
    // left that fits at each further step.
    EXPECT_EQ(all.size(), 28u);
    EXPECT_EQ(SpeedRule::GetLongestSequenceLength(all), 4);
    auto longest = SpeedRule::GetLongestSequences({3, 16, 4, 30});
    ASSERT_EQ(longest.size(), 8u);
    // In hand positions the first run is 0, 2, 1, 3 and the last is 3, 1, 2, 0, the lowest and
    // highest orders that alternate fours and fives.
    EXPECT_EQ(AsCards(longest.front()), AsCards({3, 4, 16, 30}));
    EXPECT_EQ(AsCards(longest.back()), AsCards({30, 16, 4, 3}));
}

TEST(SpeedRuleTest, ArgumentsAreLeftUnchanged) {
    const std::vector<int> cards = {3, 16, 4, 30};
    std::vector<int> copy = cards;
    (void)SpeedRule::GetLongestSequences(copy);
    EXPECT_EQ(copy, cards);
}

namespace {

// Every sequence by depth-first search over card positions, sorted by length
// and then by the positions of its cards: the order the builder promises.
Sequences ReferenceSequences(const std::vector<int>& cards) {
    // Paths hold positions rather than IDs, so equal cards stay distinct and sorting follows the
    // order of the hand.
    std::vector<std::vector<std::size_t>> paths;
    std::vector<std::size_t> path;
    // Records the current path, then tries each card that fits its end, so every prefix of a
    // longer sequence is recorded too. The path must not be empty, because path.back() is read.
    // The lambda receives itself as an argument since it cannot name itself, and the recursion
    // needs the stated return type.
    auto extend = [&](auto&& self) -> void {
        paths.push_back(path);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // Compares card values, not positions, so a second copy of a card already in the path
            // is refused: {4, 4, 5} gives 4-5 but not 4-5-4.
            bool used = false;
            for (std::size_t p : path)
                used = used || cards[p] == cards[i];
            if (used || !SpeedRule::IsAttachableID(cards[i], cards[path.back()])) continue;
            path.push_back(i);
            self(self);
            // Undoes the push, so the next candidate extends the same path.
            path.pop_back();
        }
    };
    for (std::size_t i = 0; i < cards.size(); ++i) {
        path = {i};
        extend(extend);
    }
    // Equal lengths compare position by position, which puts {0, 2} before {1, 2}.
    std::stable_sort(paths.begin(), paths.end(), [](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    Sequences out;
    for (const auto& p : paths) {
        std::vector<int> s;
        for (std::size_t i : p)
            s.push_back(cards[i]);
        out.push_back(s);
    }
    return out;
}

}  // namespace

TEST(SpeedRuleTest, SequencesMatchAnExhaustiveSearchOnRandomHands) {
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<int> deck = Trump::GetAllCardIDs();
        std::shuffle(deck.begin(), deck.end(), rng);
        // Hands of four (the game's case) and a few larger ones; cards close
        // in number make long sequences likely.
        std::size_t size = round % 10 == 0 ? 6 : 4;
        // Numbers 3 to 6 leave 16 cards to choose from, so the hand always reaches its size.
        std::vector<int> hand;
        for (int id : deck)
            if (hand.size() < size && Trump::GetNumber(id) >= 3 && Trump::GetNumber(id) <= 6)
                hand.push_back(id);
        auto expected = ReferenceSequences(hand);
        ASSERT_EQ(AsCards(SpeedRule::GetSequences(hand)), AsCards(expected)) << "round " << round;
        Sequences longest;
        // The reference is sorted by length, so its last entry has the greatest length. The filter
        // below keeps the order of the rest.
        std::size_t n = expected.empty() ? 0 : expected.back().size();
        for (const auto& s : expected)
            if (s.size() == n) longest.push_back(s);
        ASSERT_EQ(AsCards(SpeedRule::GetLongestSequences(hand)), AsCards(longest)) << "round " << round;
    }
}

TEST(SpeedRuleTest, LongestSequencesAreTheLongestOfAllSequences) {
    // Any lists: repeats, IDs outside the deck, up to nine cards.
    std::mt19937 rng(11);
    // Two rounds in three map this to 2 + id % 5. The remainder runs from -2 to 4, so the IDs are
    // 0 to 6, with many neighbours and repeats.
    std::uniform_int_distribution<int> id(-2, 60);
    for (int round = 0; round < 2000; ++round) {
        std::vector<int> cards(static_cast<std::size_t>(round % 10));
        for (int& c : cards)
            c = round % 3 == 0 ? id(rng) : 2 + id(rng) % 5;
        Sequences all = SpeedRule::GetSequences(cards);
        Sequences longest;
        for (const auto& s : all)
            if (static_cast<int>(s.size()) == SpeedRule::GetLongestSequenceLength(all)) longest.push_back(s);
        ASSERT_EQ(AsCards(SpeedRule::GetLongestSequences(cards)), AsCards(longest))
            << ::testing::PrintToString(cards);
    }
    // More cards than the fast walk takes.
    std::vector<int> many(70, 0);
    // Leaves 69 copies of AS and one 2S. An ace cannot follow an ace, and A-2-A would repeat a
    // card, so the longest length is 2.
    many.back() = 1;
    auto longest = SpeedRule::GetLongestSequences(many);
    ASSERT_EQ(longest.size(), 138u);  // AS then 2S or the other way, for each of the 69 aces
    EXPECT_EQ(AsCards(longest.front()), AsCards({0, 1}));
    EXPECT_EQ(AsCards(longest.back()), AsCards({1, 0}));
}

TEST(SpeedRuleTest, RepeatedCardsNeverFollowThemselves) {
    // Both copies of 4S are listed, so equal sequences appear twice, once for each position.
    EXPECT_EQ(AsCards(SpeedRule::GetSequences({4, 4, 5})),
              AsCards(Sequences{{4}, {4}, {5}, {4, 5}, {4, 5}, {5, 4}, {5, 4}}));
}

TEST(SpeedRuleTest, HugeInputsStopAtTheCeiling) {
    // The whole deck has astronomically many sequences; the builder stops.
    engine::LogCapture log;
    auto all = SpeedRule::GetSequences(Trump::GetAllCardIDs());
    // Each card fits eight others, so there are 52 + 416 + 2912 + 20384 = 23764 sequences of up to
    // four cards, and those of five alone exceed the ceiling.
    EXPECT_EQ(all.size(), SpeedRule::MAX_SEQUENCES);
    // Counted before the longest sequences are requested, so messages from that call cannot change
    // the number.
    EXPECT_EQ(log.Count("SpeedRule.GetSequences: 並びが上限(65536)に達したので打ち切った。"), 1);
    EXPECT_FALSE(SpeedRule::GetLongestSequences(Trump::GetAllCardIDs()).empty());
}

TEST(SpeedRuleTest, EnumerationNames) {
    EXPECT_EQ(SpeedRule::NameOf(SpeedRule::E_SIDE::RED), "RED");
    EXPECT_EQ(SpeedRule::NameOf(SpeedRule::E_ATTACHABLE_POSITION::BOTH), "BOTH");
    EXPECT_EQ(SpeedRule::NameOf(SpeedRule::E_DIRECTION::NUM), "NUM");
    EXPECT_EQ(SpeedRule::NameOf(static_cast<SpeedRule::E_DIRECTION>(5)), "5");
    // The positions work as bit flags: BOTH must stay the union of RIGHT and LEFT.
    EXPECT_EQ(static_cast<int>(SpeedRule::E_ATTACHABLE_POSITION::RIGHT) |
                  static_cast<int>(SpeedRule::E_ATTACHABLE_POSITION::LEFT),
              static_cast<int>(SpeedRule::E_ATTACHABLE_POSITION::BOTH));
}
