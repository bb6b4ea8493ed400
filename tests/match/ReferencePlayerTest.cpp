// The scripted person: it plays only by tapping what it sees.
#include <gtest/gtest.h>

#include "match/GameInfo.h"
#include "match/MatchHarness.h"
#include "match/ReferencePlayer.h"

using namespace match_test;
using State = GC_Main::CardInfo::E_STATE;

namespace {
MatchRunner::Settings OneBattle() {
    MatchRunner::Settings s;
    s.difficulty = Defines::Game::E_DIFFICULTY::EASY;
    return s;
}
}  // namespace

TEST(ReferencePlayerTest, SwitchesThePileFirstWhenTheOtherPileLeavesMoreToPlay) {
    MatchHarness h(OneBattle());
    // Right 4S, left 6H. The 5 fits both; on the left it leaves the two 3s
    // something to follow, on the right nothing.
    ASSERT_TRUE(h.StartPlay(Cards({"5S", "3C", "3S", "KS", "4S", "QS", "QC", "10S", "10C"}),
                            Cards({"QH", "QD", "10H", "10D", "6H", "2H", "2D", "8H", "8D"}),
                            MatchHarness::Upper::SCRIPT));
    ReferencePlayer::Options options;
    options.reactionFrames = 12;
    ReferencePlayer person(options);
    std::uint64_t switched = 0;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            if (!switched && !h.main()->m_bPreferMyLead) switched = h.world.frameCount();
            if (h.mySlot(0).eState == State::USING) return true;
            person.BeforeFrame(h.world);
            return false;
        },
        120));
    EXPECT_EQ(h.info().m_OtherLeads, Cards({"6H", "5S"}));
    EXPECT_GT(switched, 0u);
    EXPECT_LT(switched, h.world.frameCount());
    EXPECT_EQ(h.audio.Count("select"), 1);
    EXPECT_EQ(person.taps(), 2);
}

TEST(ReferencePlayerTest, PlaysAWholeMatchAndChoosesItsLeadsWhenItsDeckIsEmpty) {
    MatchHarness h(OneBattle());
    h.DealAndChoose(false);
    // My deck ends after the first Ready: every later lead is a choice.
    h.SetDecks(Cards({"2S", "4S", "6S", "8S", "10S"}),
               Cards({"2H", "4H", "6H", "8H", "10H", "QH", "2D", "4D", "6D", "8D", "10D", "QD"}));
    ReferencePlayer person(ReferencePlayer::Options{});
    ASSERT_TRUE(h.RunUntil(
        [&] {
            person.BeforeFrame(h.world);
            return h.main() && h.main()->PHASE() == GC_Main::E_PHASE::End;
        },
        60 * 60));
    EXPECT_EQ(h.info().GetWinner(), Player::E_PLAYER::DEALER);
    EXPECT_EQ(person.taps(), 3)
        << "three next-lead choices (the last card goes by itself) and no plays: nothing ever fit";
}
