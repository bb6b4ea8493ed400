/*
 * Checks how a card ID from 0 to 51 maps to a suit and a number and back, and the names,
 * predicates and decks built on that mapping. Many cases lie outside the deck on purpose, because
 * the conversions accept any integer and their results there are pinned as well. Lookups with an
 * unknown suit must return a fallback and log an error. The shuffle is checked by seeding the
 * shared random generator twice and repeating the same swaps by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CardPrint.h"
#include "cards/Trump.h"
#include "engine/Log.h"
#include "engine/Random.h"

using E_SUIT = Trump::E_SUIT;

TEST(TrumpTest, SuitAndNumberOfIds) {
    struct Case {
        int id;
        E_SUIT suit;
        int number;
    };
    // The suit is id / 13 held within SPADE to CLUB, and the number is id % 13 + 1. So 60 gives 60
    // / 13 = 4, held at CLUB, and 8 + 1 = 9. The remainder of -1 is -1, which gives number 0.
    const Case cases[] = {
        {0, E_SUIT::SPADE, 1},    {12, E_SUIT::SPADE, 13},   {13, E_SUIT::HEART, 1},  {25, E_SUIT::HEART, 13},
        {26, E_SUIT::DIAMOND, 1}, {38, E_SUIT::DIAMOND, 13}, {39, E_SUIT::CLUB, 1},   {51, E_SUIT::CLUB, 13},
        {-1, E_SUIT::SPADE, 0},   {60, E_SUIT::CLUB, 9},     {-14, E_SUIT::SPADE, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Trump::GetSuit(c.id), c.suit) << c.id;
        EXPECT_EQ(Trump::GetNumber(c.id), c.number) << c.id;
    }
}

TEST(TrumpTest, IdsRoundTripThroughSuitAndNumber) {
    for (int id = 0; id < Trump::TRUMP_NUM; ++id) {
        EXPECT_EQ(Trump::GetID(Trump::GetSuit(id), Trump::GetNumber(id)), id) << CardName(id);
        // Hearts are 13 to 25 and diamonds 26 to 38, so the red cards form one unbroken range.
        bool red = id >= 13 && id <= 38;
        E_SUIT suit = Trump::GetSuit(id);
        EXPECT_EQ(red, suit == E_SUIT::HEART || suit == E_SUIT::DIAMOND) << CardName(id);
        EXPECT_TRUE(Trump::IsSuit(suit, id));
        EXPECT_TRUE(Trump::IsNumber(Trump::GetNumber(id), id));
    }
    EXPECT_EQ(Trump::GetID(E_SUIT::CLUB, 13), 51);
    EXPECT_EQ(Trump::GetID(E_SUIT::SPADE, 1), 0);
    EXPECT_FALSE(Trump::IsSuit(E_SUIT::HEART, 12));
    EXPECT_FALSE(Trump::IsNumber(2, 13));
}

TEST(TrumpTest, ValidityAcesAndCourtCards) {
    EXPECT_TRUE(Trump::IsValidID(0));
    EXPECT_TRUE(Trump::IsValidID(51));
    EXPECT_FALSE(Trump::IsValidID(-1));
    EXPECT_FALSE(Trump::IsValidID(52));
    EXPECT_FALSE(Trump::IsValidID(INT32_MIN));
    EXPECT_TRUE(Trump::IsAce(26));
    // The number of -1 is 0, so it does not pass for an ace.
    EXPECT_FALSE(Trump::IsAce(-1));
    EXPECT_TRUE(Trump::IsJQK(51));
    // ID 10 is number 11, the jack of spades, because numbers start at 1.
    EXPECT_TRUE(Trump::IsJQK(10));
    EXPECT_FALSE(Trump::IsJQK(9));  // the ten
}

TEST(TrumpTest, ExtremeArgumentsComputeWithoutFault) {
    // Runs under the undefined-behaviour sanitizer: nothing may overflow.
    EXPECT_EQ(Trump::GetSuit(INT32_MAX), E_SUIT::CLUB);
    EXPECT_EQ(Trump::GetSuit(INT32_MIN), E_SUIT::SPADE);
    // The remainder keeps the sign of the dividend: INT32_MIN % 13 is -11, so the number is -10.
    EXPECT_EQ(Trump::GetNumber(INT32_MIN), INT32_MIN % 13 + 1);
    // The sum is 2147483685, which becomes -2147483611 as an int. Signed addition would overflow
    // here, so the expected value is computed in unsigned arithmetic.
    EXPECT_EQ(Trump::GetID(E_SUIT::CLUB, INT32_MAX), static_cast<int>(39u + 2147483647u - 1u));
    // One below INT32_MIN wraps round to INT32_MAX.
    EXPECT_EQ(Trump::GetID(E_SUIT::SPADE, INT32_MIN), INT32_MAX);
}

TEST(TrumpTest, NumberNames) {
    // Only 1, 11, 12 and 13 become letters; other numbers, 0 and 14 among them, print as digits.
    const std::pair<int, const char*> cases[] = {{1, "A"},  {2, "2"},  {10, "10"}, {11, "J"},
                                                 {12, "Q"}, {13, "K"}, {0, "0"},   {14, "14"}};
    for (auto [number, name] : cases)
        EXPECT_EQ(Trump::GetNumberName(number), name) << number;
}

TEST(TrumpTest, ColouredNamesUseTheSuitMarks) {
    EXPECT_EQ(Trump::GetColorSuitAndNumberName(0), "<color=black>♠</color>A");
    // 49 is 39 + 10, the eleventh club, and 22 is 13 + 9, the tenth heart.
    EXPECT_EQ(Trump::GetColorSuitAndNumberName(49), "<color=black>♣</color>J");
    EXPECT_EQ(Trump::GetColorSuitAndNumberName(22), "<color=red>♥</color>10");
    EXPECT_EQ(Trump::GetColorSuitString(E_SUIT::DIAMOND), "<color=red>♦</color>");
    EXPECT_EQ(Trump::GetDebugName(5), "");
}

TEST(TrumpTest, ColouredSuitOfAnUnknownSuitIsEmptyAndLogged) {
    engine::LogCapture log;
    EXPECT_EQ(Trump::GetColorSuitString(E_SUIT::NUM), "");
    EXPECT_EQ(Trump::GetColorSuitString(static_cast<E_SUIT>(-1)), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NUMは範囲外"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "-1は範囲外"));
}

TEST(TrumpTest, OtherSuitOfTheSameColour) {
    EXPECT_EQ(Trump::GetOtherSuitSameColor(E_SUIT::SPADE), E_SUIT::CLUB);
    EXPECT_EQ(Trump::GetOtherSuitSameColor(E_SUIT::CLUB), E_SUIT::SPADE);
    EXPECT_EQ(Trump::GetOtherSuitSameColor(E_SUIT::HEART), E_SUIT::DIAMOND);
    EXPECT_EQ(Trump::GetOtherSuitSameColor(E_SUIT::DIAMOND), E_SUIT::HEART);

    engine::LogCapture log;
    // NUM is also the failure result, so for this input only the log shows that the lookup failed.
    EXPECT_EQ(Trump::GetOtherSuitSameColor(E_SUIT::NUM), E_SUIT::NUM);
    EXPECT_EQ(Trump::GetOtherSuitSameColor(static_cast<E_SUIT>(9)), E_SUIT::NUM);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NUMは不正"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "9は不正"));
}

TEST(TrumpTest, HasCard) {
    EXPECT_FALSE(Trump::HasCard(3, {}));
    EXPECT_TRUE(Trump::HasCard(3, {7, 3, 3}));
    // The search compares plain values without checking for a valid ID, so -1 is found exactly
    // when the list holds it.
    EXPECT_FALSE(Trump::HasCard(-1, {0, 1}));
    EXPECT_TRUE(Trump::HasCard(-1, {0, -1}));
}

TEST(TrumpTest, OrderedDeck) {
    auto deck = Trump::GetAllCardIDs();
    ASSERT_EQ(deck.size(), 52u);
    for (int i = 0; i < 52; ++i)
        EXPECT_EQ(deck[static_cast<std::size_t>(i)], i);
}

TEST(TrumpTest, ShuffledDeckSwapsEachPositionWithAnyPosition) {
    engine::Random::Seed(2024);
    auto deck = Trump::GetShuffledCards();
    // One draw for each of the 52 positions. A change in this number would shift every later
    // result taken from the same seed.
    EXPECT_EQ(engine::Random::Draws(), 52u);

    // The same pass written out: position i swaps with a draw from [0, 52).
    engine::Random::Seed(2024);
    // Seeding again replays the same draws. The upper bound 52 is exclusive, so each index is
    // valid, and a position may swap with itself.
    std::vector<int> expected = Trump::GetAllCardIDs();
    for (std::size_t i = 0; i < expected.size(); ++i)
        std::swap(expected[i], expected[static_cast<std::size_t>(engine::Random::Range(0, 52))]);
    EXPECT_EQ(AsCards(deck), AsCards(expected));

    std::vector<int> sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    // Sorting back to the ordered deck shows that no card was lost or doubled.
    EXPECT_EQ(sorted, Trump::GetAllCardIDs());
    // Holds for this fixed seed, so the result does not vary between runs.
    EXPECT_NE(deck, Trump::GetAllCardIDs());
}

TEST(TrumpTest, SuitNames) {
    EXPECT_EQ(Trump::NameOf(E_SUIT::SPADE), "SPADE");
    EXPECT_EQ(Trump::NameOf(E_SUIT::NUM), "NUM");
    EXPECT_EQ(Trump::NameOf(static_cast<E_SUIT>(-3)), "-3");
}
