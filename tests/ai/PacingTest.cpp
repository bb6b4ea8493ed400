// The shared pacing of the difficulties: waits by level, the countdown, the
// reaction to plays, the delay line; and the random opponent's rhythm.
#include <gtest/gtest.h>

#include "ai/AI_Easy.h"
#include "ai/AI_Hard.h"
#include "ai/AI_Normal.h"
#include "ai/AI_Random.h"
#include "ai/AI_VeryHard.h"
#include "ai/AiTable.h"
#include "engine/Log.h"
#include "engine/Random.h"

using namespace ai_test;
using P = Player::E_PLAYER;
using D = SpeedRule::E_DIRECTION;

namespace {

// One playable card (the 4 on the 3) in slot 2.
AiTable PlayableTable() {
    // The 4 goes on the 3; the 8s and the 6 are next to neither 3 nor Q, so slot 2 is the one
    // possible move.
    AiTable t;
    t.Piles("3S", "QH");
    t.Computer({{"8H"}, {"8D"}, {"4H"}, {"6D"}});
    return t;
}

// Each SelectHand call is one tick of the opponent's clock; the element at index i answers call i
// + 1.
template <typename T>
std::vector<int> Calls(T& ai, AiTable& t, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(ai.SelectHand(t.computer, t.info));
    return out;
}

struct Waits {
    int defaultWait, readyWait, accelWait, damageWait;
};

template <typename T>
Waits WaitsAt(int level) {
    T ai;
    ai.NoticeLevel(level);
    int accel = 0;
    // Discarded at compile time for AI_Easy, so ACCEL_WAIT is never named for it and its column in
    // the table stays 0.
    if constexpr (!std::is_same_v<T, AI_Easy>) accel = ai.ACCEL_WAIT;
    return {ai.DEFAULT_WAIT, ai.READY_WAIT, accel, ai.DAMAGE_WAIT};
}

}  // namespace

TEST(PacingTest, WaitsByLevel) {
    struct Row {
        const char* name;
        Waits (*at)(int);
        int defaults[5], readies[5], accels[5], damages[5];
    };
    // The columns are levels 0 to 4. In each row the ready wait is the default wait plus 10, such
    // as 75 and 85 for EASY at level 0.
    const Row rows[] = {
        {"EASY",
         WaitsAt<AI_Easy>,
         {75, 70, 65, 60, 55},
         {85, 80, 75, 70, 65},
         {0, 0, 0, 0, 0},
         {30, 30, 30, 30, 30}},
        {"NORMAL",
         WaitsAt<AI_Normal>,
         {70, 65, 60, 55, 50},
         {80, 75, 70, 65, 60},
         {0, -1, -2, -3, -4},
         {25, 24, 23, 22, 21}},
        {"HARD",
         WaitsAt<AI_Hard>,
         {70, 65, 60, 55, 50},
         {80, 75, 70, 65, 60},
         {-5, -5, -5, -5, -5},
         {20, 20, 20, 20, 20}},
        {"VERY_HARD",
         WaitsAt<AI_VeryHard>,
         {60, 55, 50, 45, 40},
         {70, 65, 60, 55, 50},
         {-5, -7, -9, -11, -13},
         {15, 15, 15, 15, 15}},
    };
    for (const Row& row : rows) {
        for (int level = 0; level <= 4; ++level) {
            const Waits w = row.at(level);
            EXPECT_EQ(w.defaultWait, row.defaults[level]) << row.name << " level " << level;
            EXPECT_EQ(w.readyWait, row.readies[level]) << row.name << " level " << level;
            EXPECT_EQ(w.accelWait, row.accels[level]) << row.name << " level " << level;
            EXPECT_EQ(w.damageWait, row.damages[level]) << row.name << " level " << level;
        }
    }
    EXPECT_EQ(AI_Easy().DELAY_FRAME, 30);
    EXPECT_EQ(AI_Normal().NO_ATTACH_WAIT, 20);
    EXPECT_EQ(AI_Hard().DELAY_FRAME, 10);
    EXPECT_EQ(AI_VeryHard().NO_ATTACH_WAIT, 10);
}

TEST(PacingTest, LevelOutsideZeroToFourIsLoggedAndChangesNothing) {
    // 5 and -1 lie just outside the range. The waits expected below are NORMAL's level 0 values,
    // which a new opponent starts with.
    for (int level : {5, -1, 7}) {
        engine::LogCapture log;
        AI_Normal ai;
        ai.NoticeLevel(level);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::to_string(level) + "は無効"));
        EXPECT_EQ(ai.DEFAULT_WAIT, 70);
        EXPECT_EQ(ai.READY_WAIT, 80);
        EXPECT_EQ(ai.ACCEL_WAIT, 0);
        EXPECT_EQ(ai.DAMAGE_WAIT, 25);
    }
}

// The ready wait of 85 runs down first, call 86 decides, and the delay line of 30 hands the slot
// out at 86 + 30 = 116.
TEST(PacingTest, EasyDecidesAtCall86AndDeliversAtCall116) {
    AiTable t = PlayableTable();
    AI_Easy ai;
    ai.NoticeReady();
    std::vector<int> answers = Calls(ai, t, 130);
    for (int call = 1; call <= 115; ++call)
        ASSERT_EQ(answers[call - 1], -1) << "call " << call;
    EXPECT_EQ(answers[115], 2) << "call 116";
    // The decision itself was taken at call 86: the countdown restarted then.
    AI_Easy again;
    again.NoticeReady();
    Calls(again, t, 86);
    // 75 is the default wait at level 0, now counting towards the next decision. back() is the
    // newest entry, so the 2 has just entered the line.
    EXPECT_EQ(again.SelectHandCount(), 75);
    EXPECT_EQ(again.listDelayedAction.back(), 2);
    EXPECT_EQ(again.listDelayedAction.size(), 30u);
}

TEST(PacingTest, CountdownNeverFallsBelowTheFloorWhileNothingFits) {
    AiTable t;
    t.Piles("3S", "QH");
    t.Computer({{"8H"}, {"8D"}, {"6H"}, {"6D"}});
    engine::Random::Seed(3);
    AI_Hard ai;
    ai.NoticeReady();
    // 100 calls outlast 79, the longest first countdown HARD draws at level 0, so the count has
    // come to rest at its floor.
    std::vector<int> answers = Calls(ai, t, 100);
    EXPECT_EQ(ai.SelectHandCount(), 15);
    for (int a : answers)
        EXPECT_EQ(a, -1);
    t.Computer({{"8H"}, {"8D"}, {"4H"}, {"6D"}});
    ai.SelectHand(t.computer, t.info);
    EXPECT_EQ(ai.SelectHandCount(), 14);
}

TEST(PacingTest, ReactionToOwnPlays) {
    {
        AI_Easy ai;
        const int before = ai.SelectHandCount();
        ai.NoticeChangeLead(P::PLAYER1, D::RIGHT, 1, 2);
        EXPECT_EQ(ai.SelectHandCount(), before);
    }
    for (int level = 0; level <= 4; ++level) {
        // The count becomes ACCEL_WAIT itself: -5 at every HARD level, -13 for VERY_HARD at level
        // 4.
        AI_Hard ai;
        ai.NoticeLevel(level);
        ai.NoticeChangeLead(P::PLAYER1, D::LEFT, 1, 2);
        EXPECT_EQ(ai.SelectHandCount(), -5) << "level " << level;
    }
    AI_VeryHard vh;
    vh.NoticeLevel(4);
    vh.NoticeChangeLead(P::PLAYER1, D::LEFT, 1, 2);
    EXPECT_EQ(vh.SelectHandCount(), -13);

    AI_Normal level0;
    level0.NoticeChangeLead(P::PLAYER1, D::LEFT, 1, 2);
    EXPECT_EQ(level0.SelectHandCount(), 0) << "r(0, 0) is 0";
    engine::Random::Seed(5);
    // NORMAL draws its count instead: ACCEL_WAIT is -4 at level 4, and the result lies above it,
    // from -3 to 0.
    for (int i = 0; i < 100; ++i) {
        AI_Normal level4;
        level4.NoticeLevel(4);
        level4.NoticeChangeLead(P::PLAYER1, D::LEFT, 1, 2);
        EXPECT_LE(level4.SelectHandCount(), 0);
        EXPECT_GT(level4.SelectHandCount(), -4);
    }
}

TEST(PacingTest, ReactionToTheHumansPlays) {
    engine::Random::Seed(9);
    int easyMin = 100, easyMax = -1, hardMax = -1;
    for (int i = 0; i < 400; ++i) {
        AI_Easy easy;
        easy.NoticeChangeLead(P::DEALER, D::RIGHT, 1, 2);
        easyMin = std::min(easyMin, easy.SelectHandCount());
        easyMax = std::max(easyMax, easy.SelectHandCount());
        AI_Hard hard;
        hard.NoticeChangeLead(P::DEALER, D::RIGHT, 1, 2);
        EXPECT_GE(hard.SelectHandCount(), 0);
        hardMax = std::max(hardMax, hard.SelectHandCount());
    }
    // The upper ends are one below DAMAGE_WAIT at level 0: 29 for 30 and 19 for 20. Meeting the
    // exact ends takes many samples, hence the 400 rounds; the seed makes them repeatable.
    EXPECT_EQ(easyMin, 7);
    EXPECT_EQ(easyMax, 29);
    EXPECT_EQ(hardMax, 19);
}

TEST(PacingTest, HardAndVeryHardDrawTheirFirstCountdown) {
    engine::Random::Seed(21);
    int lo = 1000, hi = -1;
    for (int i = 0; i < 600; ++i) {
        AI_VeryHard ai;
        ai.NoticeLevel(4);
        ai.NoticeReady();
        lo = std::min(lo, ai.SelectHandCount());
        hi = std::max(hi, ai.SelectHandCount());
        EXPECT_EQ(ai.listDelayedAction.size(), 5u);
    }
    // READY_WAIT is 50 at level 4, and the draw runs from a tenth of it to one below it, 5 to 49.
    // HARD at level 0 has 80, hence 8 to 79.
    EXPECT_EQ(lo, 5);
    EXPECT_EQ(hi, 49);
    lo = 1000, hi = -1;
    for (int i = 0; i < 600; ++i) {
        AI_Hard ai;
        ai.NoticeReady();
        lo = std::min(lo, ai.SelectHandCount());
        hi = std::max(hi, ai.SelectHandCount());
    }
    EXPECT_EQ(lo, 8);
    EXPECT_EQ(hi, 79);
}

TEST(PacingTest, ReadyDropsDecisionsStillInTheDelayLine) {
    AiTable t = PlayableTable();
    AI_VeryHard ai;
    ai.SelectHand(t.computer, t.info);  // a fresh opponent decides at once
    // Puts three pending moves in the line. Ready must replace them with VERY_HARD's full line of
    // five -1 entries, or an old slot number would come out after it.
    ai.listDelayedAction = {2, 2, 2};
    ai.NoticeReady();
    EXPECT_EQ(ai.listDelayedAction.Contents(), (std::vector<int>{-1, -1, -1, -1, -1}));
}

TEST(PacingTest, ADelayedDecisionMayNameACardThatNoLongerFits) {
    AiTable t = PlayableTable();
    AI_Hard ai;
    ai.NoticeReady();
    int call = 0;
    int delivered = -1;
    bool changed = false;
    while (delivered == -1 && call < 200) {
        delivered = ai.SelectHand(t.computer, t.info);
        ++call;
        // back() is 2 right after the call that decides. From then on the piles K and Q fit none
        // of the four cards, so a 2 delivered later can only be the old decision.
        if (!changed && !ai.listDelayedAction.empty() && ai.listDelayedAction.back() == 2) {
            // The decision is on its way: the table changes under it.
            t.Piles("KS", "QH");
            t.Computer({{"8H"}, {"8D"}, {"4H"}, {"6D"}});
            changed = true;
        }
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(delivered, 2) << "the play loop will find the 4 refused";
}

TEST(PacingTest, RandomOpponentWaits180ThenPlaysEvery61Calls) {
    AiTable t = PlayableTable();
    AI_Random ai;
    ai.NoticeReady();
    // 363 calls cover the wait and three rounds, with moves at 181, 242 and 303; a fourth would
    // come at 364.
    std::vector<int> answers = Calls(ai, t, 180 + 61 * 3);
    for (int call = 1; call <= 180; ++call)
        ASSERT_EQ(answers[call - 1], -1) << call;
    std::vector<int> moves;
    for (std::size_t i = 180; i < answers.size(); ++i)
        if (answers[i] != -1) moves.push_back(static_cast<int>(i) + 1);
    EXPECT_EQ(moves, (std::vector<int>{181, 242, 303}));
    EXPECT_EQ(answers[180], 2);
}

TEST(PacingTest, RandomOpponentPlaysTheSeatItIsGiven) {
    AiTable t;
    t.Piles("3S", "QH");
    t.Computer({{"8H"}, {"8D"}, {"6H"}, {"6D"}});
    t.Human({{"9S"}, {"KS"}, {"8C"}, {"JC"}});  // K and J fit the queen
    engine::Random::Seed(4);
    // A new opponent decides at its first call, so each round gives one choice between slots 1 and
    // 3.
    for (int i = 0; i < 20; ++i) {
        AI_Random ai;
        const int slot = ai.SelectHand(t.human, t.info);
        EXPECT_TRUE(slot == 1 || slot == 3) << slot;
    }
    // The computer's 8s and 6s fit neither pile, so -1 shows that the hand used is that of the
    // player passed in.
    AI_Random ai;
    EXPECT_EQ(ai.SelectHand(t.computer, t.info), -1);
}

TEST(PacingTest, RandomOpponentsNextLeadSkipsUsedUpSlotsAndLogsMovingOnes) {
    AiTable t;
    t.Computer({{""}, {"8D"}, {"6H", AiTable::State::GOING}, {""}});
    engine::LogCapture log;
    AI_Random ai;
    EXPECT_EQ(ai.SelectNextLead(t.computer, t.info), 1);
    // The one message is for the card in GOING; the two used-up slots are passed over silently.
    EXPECT_EQ(log.Count("無効"), 1);
}
