// What each difficulty plays and which next lead it puts out, on the tables
// that show the difference.
#include <gtest/gtest.h>

#include <map>

#include "ai/AI_Easy.h"
#include "ai/AI_Hard.h"
#include "ai/AI_Normal.h"
#include "ai/AI_VeryHard.h"
#include "ai/AiTable.h"
#include "engine/Random.h"

using namespace ai_test;
using S = AiTable::State;

namespace {

// A fresh opponent decides at its first call and, with nothing in its delay
// line yet, answers at once.
template <typename T>
int Decide(AiTable& t) {
    T ai;
    return ai.SelectHand(t.computer, t.info);
}

template <typename T>
std::map<int, int> DecideMany(AiTable& t, int n, std::uint64_t seed = 1) {
    engine::Random::Seed(seed);
    std::map<int, int> counts;
    for (int i = 0; i < n; ++i)
        ++counts[Decide<T>(t)];
    return counts;
}

template <typename T>
int NextLead(AiTable& t) {
    T ai;
    return ai.SelectNextLead(t.computer, t.info);
}

}  // namespace

// --- EASY ------------------------------------------------------------------

TEST(EasyTest, OnePlayableCardIsAlwaysPlayedWhateverPileItFits) {
    AiTable t;
    t.Piles("3S", "QH");
    for (auto [card, slot] : {std::pair{"4H", 1}, std::pair{"KD", 1}}) {
        t.Computer({{"8H"}, {card}, {"6H"}, {"6D"}});
        auto counts = DecideMany<AI_Easy>(t, 50);
        EXPECT_EQ(counts[slot], 50) << card;
    }
}

TEST(EasyTest, TwoPlayableCardsAreChosenAboutEquallyOften) {
    AiTable t;
    t.Piles("3S", "QH");
    t.Computer({{"4H"}, {"8D"}, {"6H"}, {"JD"}});
    auto counts = DecideMany<AI_Easy>(t, 2000);
    EXPECT_EQ(counts[0] + counts[3], 2000);
    EXPECT_NEAR(counts[0], 1000, 120);
}

TEST(EasyTest, NextLeadIsTheOnlyIdleSlot) {
    AiTable t;
    t.Computer({{""}, {"8D"}, {""}, {""}});
    EXPECT_EQ(NextLead<AI_Easy>(t), 1);
}

// --- NORMAL ----------------------------------------------------------------

TEST(NormalTest, StartsTheLongestRunThatBeginsWithAPlayableCard) {
    AiTable t;
    t.Computer({{"4S"}, {"5H"}, {"6C"}, {"10D"}});
    // Piles 3 and Q: only the 4 fits; of 4-5-6 and 6-5-4 only the first starts with it.
    t.Piles("3H", "QH");
    EXPECT_EQ(DecideMany<AI_Normal>(t, 40)[0], 40);
    // Piles 7 and 9: the 6 and the 10 fit; the run starting with the 6 wins.
    t.Piles("7H", "9H");
    t.Computer({{"4S"}, {"5H"}, {"6C"}, {"10D"}});
    EXPECT_EQ(DecideMany<AI_Normal>(t, 40)[2], 40);
}

TEST(NormalTest, WithoutRunsAnyPlayableCard) {
    AiTable t;
    t.Piles("3H", "9H");
    t.Computer({{"2S"}, {"4H"}, {"8C"}, {"10D"}});  // every card alone; all four fit
    auto counts = DecideMany<AI_Normal>(t, 800);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_GT(counts[slot], 120) << slot;
}

TEST(NormalTest, NextLeadStartsALongestRunNeverTheMiddleCard) {
    AiTable t;
    t.Computer({{"2S"}, {"KH"}, {"AD"}, {""}});
    engine::Random::Seed(2);
    std::map<int, int> counts;
    for (int i = 0; i < 200; ++i)
        ++counts[NextLead<AI_Normal>(t)];
    EXPECT_EQ(counts[2], 0);
    EXPECT_GT(counts[0], 50);
    EXPECT_GT(counts[1], 50);
}

// --- HARD ------------------------------------------------------------------

TEST(HardTest, BlocksANumberTheHumanHoldsTwiceBeforeOneHeHoldsOnce) {
    AiTable t;
    t.Piles("6H", "3H");  // 7s fit the right pile, 4s the left
    t.Human({{"7S"}, {"7H"}, {"4D"}, {"QS"}});
    t.Computer({{"4S"}, {"7C"}, {"QD"}, {"KD"}});
    EXPECT_EQ(DecideMany<AI_Hard>(t, 30)[1], 30);
}

TEST(HardTest, BlocksTheNumberHeldOnceWhenNothingMatchesTheDoubles) {
    AiTable t;
    t.Piles("6H", "QH");  // 5s fit the right pile, Js the left
    t.Human({{"5S"}, {"5H"}, {"JD"}, {"2S"}});
    t.Computer({{"7S"}, {"JC"}, {"2D"}, {"9D"}});  // the 7 fits too but blocks nothing
    EXPECT_EQ(DecideMany<AI_Hard>(t, 30)[1], 30);
}

TEST(HardTest, ThreeOfANumberAreNotAimedAtTheRunDecides) {
    AiTable t;
    t.Piles("8H", "10H");  // 9s fit both
    t.Human({{"9S"}, {"9H"}, {"9D"}, {"2S"}});
    // Three 9s are no target: the run stage decides between 9-10-J and J-10-9.
    t.Computer({{"JC"}, {"9C"}, {"10S"}, {"4D"}});
    auto counts = DecideMany<AI_Hard>(t, 40);
    EXPECT_EQ(counts[0] + counts[1], 40);
    EXPECT_GT(counts[0], 5);
    EXPECT_GT(counts[1], 5);
}

TEST(HardTest, WithoutPlayableHumanCardsTheRunOrAnyCardDecides) {
    AiTable t;
    t.Piles("3H", "QH");
    t.Human({{"8S"}, {"8C"}, {"6S"}, {""}});
    t.Computer({{"4S"}, {"5H"}, {"6C"}, {"10D"}});
    EXPECT_EQ(DecideMany<AI_Hard>(t, 30)[0], 30);
}

TEST(HardTest, NextLeadIsTheCardTheHumanCanAnswerLeast) {
    AiTable t;
    t.Computer({{"8S"}, {"2H"}, {""}, {""}});
    t.Human({{"7D"}, {"9C"}, {"3S"}, {""}});
    EXPECT_EQ(NextLead<AI_Hard>(t), 1);
    // Counts [1, 0, 0]: the first with the fewest, not the later 2.
    t.Computer({{"5S"}, {"JH"}, {"2D"}, {""}});
    t.Human({{"4C"}, {"8C"}, {"8S"}, {""}});
    EXPECT_EQ(NextLead<AI_Hard>(t), 1);
    EXPECT_EQ(NextLead<AI_VeryHard>(t), 1);
}

TEST(HardTest, NextLeadWhenAllTieIsTheStartOfALongestRun) {
    AiTable t;
    t.Computer({{"2S"}, {"KH"}, {"AD"}, {""}});
    t.Human({{"7D"}, {"7C"}, {""}, {""}});  // answers none of them
    engine::Random::Seed(8);
    std::map<int, int> counts;
    for (int i = 0; i < 100; ++i)
        ++counts[NextLead<AI_Hard>(t)];
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[0] + counts[1], 100);
}

// --- VERY_HARD -------------------------------------------------------------
//
// Right pile 5 (4s and 6s fit), left pile 9 (8s and 10s fit).

namespace {
AiTable FiveAndNine() {
    AiTable t;
    t.Piles("5H", "9H");
    return t;
}
}  // namespace

TEST(VeryHardTest, AimsAtThePileWhereTheHumanHasMorePlayableCards) {
    AiTable t = FiveAndNine();
    // hL = 2, hR = 1; the human's numbers 8 (twice) and 4 are not the computer's.
    t.Human({{"8S"}, {"8C"}, {"4S"}, {"KS"}});
    t.Computer({{"6D"}, {"10D"}, {"KD"}, {"2H"}});
    EXPECT_EQ(DecideMany<AI_VeryHard>(t, 40)[1], 40);
    // HARD, without the pile stage, plays either.
    auto hard = DecideMany<AI_Hard>(t, 200);
    EXPECT_GT(hard[0], 20);
    EXPECT_GT(hard[1], 20);
}

TEST(VeryHardTest, FallsToTheOtherPileWhenItHasNothingForThePreferredOne) {
    AiTable t = FiveAndNine();
    t.Human({{"8S"}, {"8C"}, {"4S"}, {"KS"}});     // prefers the left
    t.Computer({{"6D"}, {"6H"}, {"KD"}, {"2H"}});  // nothing for the left
    auto counts = DecideMany<AI_VeryHard>(t, 40);
    EXPECT_EQ(counts[0] + counts[1], 40);
}

TEST(VeryHardTest, NoPileStageWhenTheHumanCannotUseThePileItFallsTo) {
    AiTable t = FiveAndNine();
    // hR = 2, hL = 0; the computer has only left cards, so P would be the left
    // pile, where the human has nothing: the run stage decides, and the only
    // longest run starting with a playable card is 8-7.
    t.Human({{"4S"}, {"6S"}, {"KS"}, {"KC"}});
    t.Computer({{"8D"}, {"10D"}, {"7D"}, {"2D"}});
    EXPECT_EQ(DecideMany<AI_VeryHard>(t, 60)[0], 60);
}

TEST(VeryHardTest, ATieBetweenThePilesCostsExactlyOneMoreDraw) {
    AiTable t = FiveAndNine();
    t.Computer({{"6D"}, {"10D"}, {"KD"}, {"2H"}});
    auto draws = [&](auto decide) {
        engine::Random::Seed(17);
        const auto before = engine::Random::Draws();
        decide();
        return engine::Random::Draws() - before;
    };
    t.Human({{"4S"}, {"8S"}, {"KS"}, {"KC"}});  // hR = hL = 1
    EXPECT_EQ(draws([&] { Decide<AI_VeryHard>(t); }), draws([&] { Decide<AI_Hard>(t); }) + 1);
    t.Human({{"8S"}, {"8C"}, {"4S"}, {"KS"}});  // hL = 2, hR = 1: no coin
    EXPECT_EQ(draws([&] { Decide<AI_VeryHard>(t); }), draws([&] { Decide<AI_Hard>(t); }));
}

TEST(VeryHardTest, BlockingBeatsThePileStage) {
    AiTable t = FiveAndNine();
    // The human prefers the right pile (two 4s and a 10: hR = 2, hL = 1), where
    // the computer has the 6; but its 10 blocks the human's single 10.
    t.Human({{"4S"}, {"4C"}, {"10S"}, {"KS"}});
    t.Computer({{"6D"}, {"10D"}, {"KD"}, {"2H"}});
    EXPECT_EQ(DecideMany<AI_VeryHard>(t, 40)[1], 40);
}

TEST(VeryHardTest, WithoutPlayableHumanCardsItChoosesExactlyAsHard) {
    AiTable t = FiveAndNine();
    t.Human({{"KS"}, {"KC"}, {"2S"}, {""}});
    t.Computer({{"6D"}, {"10D"}, {"4H"}, {"JH"}});
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::Seed(seed);
        const auto before = engine::Random::Draws();
        const int veryHard = Decide<AI_VeryHard>(t);
        const auto veryHardDraws = engine::Random::Draws() - before;
        engine::Random::Seed(seed);
        const int hard = Decide<AI_Hard>(t);
        EXPECT_EQ(veryHard, hard) << "seed " << seed;
        EXPECT_EQ(veryHardDraws, engine::Random::Draws() - before);
    }
}
