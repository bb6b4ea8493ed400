// The frame-by-frame life of a hand slot: an accepted card's flight and
// refill, a refused card's trip to the pile and back, by handicap and seat.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "match/GameInfo.h"
#include "match/MatchHarness.h"
#include "match/UIs.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Hand.h"

using namespace match_test;
using State = GC_Main::CardInfo::E_STATE;
using Mode = VariableManager::E_GAME_MODE;

namespace {

// After the first Ready: right pile 4S (my lead), left pile 10H (the other's).
// My hand: 5S fits the right pile, 9S the left, KS and 7C neither.
// The upper hand: 2H, 2D, 7H, 7D (the sevens fit nothing, the twos neither).
const std::vector<int> kMine =
    Cards({"5S",  "9S", "KS", "7C", "4S", "2S", "6S", "8S", "QS",  "2C", "4C", "6C", "8C",
           "10C", "QC", "3S", "3C", "AS", "AC", "JS", "JC", "10S", "KC", "9C", "5C", "7S"});
const std::vector<int> kOther =
    Cards({"2H", "2D", "7H", "7D", "10H", "4H", "6H", "8H", "QH", "4D", "6D", "8D", "10D",
           "QD", "3H", "3D", "AH", "AD",  "JH", "JD", "KH", "KD", "9H", "9D", "5H", "5D"});

MatchRunner::Settings Settings(Mode mode, int handicap) {
    MatchRunner::Settings s;
    s.mode = mode;
    s.difficulty =
        mode == Mode::VERSUS ? Defines::Game::E_DIFFICULTY::NUM : Defines::Game::E_DIFFICULTY::EASY;
    s.handicap = handicap;
    return s;
}

struct Trace {
    std::vector<State> states;  // after frames 1, 2, ... (the tap's frame is 1)
    std::vector<int> counts;
    // The frame (counted from 1) in which the slot first shows `state`; 0 when never.
    int FirstFrame(State state) const {
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i] == state) return static_cast<int>(i) + 1;
        return 0;
    }
};

}  // namespace

class SlotLifeTest : public ::testing::Test {
protected:
    void Start(Mode mode, int handicap) {
        h = std::make_unique<MatchHarness>(Settings(mode, handicap));
        h->DealAndChoose(false);
        if (mode != Mode::VERSUS) ai = &h->Script();
        h->SetDecks(kMine, kOther);
        h->WithoutCoaching();
        ASSERT_TRUE(h->RunUntilPhase(GC_Main::E_PHASE::PLAY));
        ASSERT_EQ(h->info().GetTopMyLead(), Card("4S"));
        ASSERT_EQ(h->info().GetTopOtherLead(), Card("10H"));
    }
    Trace Follow(bool mine, int slot, int frames) {
        Trace t;
        for (int i = 0; i < frames; ++i) {
            h->Step();
            const auto& ci = mine ? h->mySlot(slot) : h->otherSlot(slot);
            t.states.push_back(ci.eState);
            t.counts.push_back(ci.nStateCount);
        }
        return t;
    }
    std::unique_ptr<MatchHarness> h;
    ScriptedAI* ai = nullptr;
};

TEST_F(SlotLifeTest, AcceptedCardFliesTwentyFiveFramesLandsInFrame27AndIsRefilled) {
    Start(Mode::ONE_BATTLE, 0);
    const auto tap = h->nextFrame();
    UI_Hand& hand = *h->uis().m_UI_Hand;
    const engine::Vector2 slotPoint = hand.GetMyScreenPosition(0);
    h->TapMyCard(0);

    h->Step();
    // Accepted at once: the pile holds the card before it lands.
    EXPECT_EQ(h->mySlot(0).eState, State::USING);
    EXPECT_EQ(h->info().GetTopMyLead(), Card("5S"));
    EXPECT_EQ(h->shownPile(true), Card("4S"));
    EXPECT_EQ(h->audio.Count("card_put", tap), 1);
    EXPECT_FALSE(hand.GetMyInput(0)->interactable);
    const engine::Vector2 atTap = hand.GetMyUICard(0)->gameObject().rect().position().xy();
    EXPECT_NEAR(atTap.x, slotPoint.x, 0.5f);
    EXPECT_NEAR(atTap.y, slotPoint.y, 0.5f);

    Trace t = Follow(true, 0, 60);  // frames 2..61
    t.states.insert(t.states.begin(), State::USING);
    EXPECT_EQ(t.FirstFrame(State::EMPTY), 27);
    EXPECT_EQ(h->audio.Frames("success"), std::vector<std::uint64_t>{tap + 26});
    // The refill flies E + 2 = 17 frames (VERY_EASY: E = 15), then rests one
    // frame unsettled and settles with its button enabled in the next.
    EXPECT_EQ(t.FirstFrame(State::IDLE), 44);
    EXPECT_EQ(t.states[43], State::IDLE);
    EXPECT_EQ(t.counts[43 - 1], 0);
    EXPECT_EQ(t.counts[44], 1);
    EXPECT_EQ(h->mySlot(0).nCardID, Card("2S"));
    EXPECT_TRUE(hand.GetMyInput(0)->interactable);
    EXPECT_EQ(h->shownPile(true), Card("5S"));
}

TEST_F(SlotLifeTest, AcceptedCardReachesThePileInFrame26) {
    Start(Mode::ONE_BATTLE, 2);
    UI_Hand& hand = *h->uis().m_UI_Hand;
    const engine::Vector2 pilePoint = h->uis().m_UI_CenterDecks->GetScreenPosition(true);
    h->TapMyCard(0);
    h->Step(25);
    engine::Vector2 at = hand.GetMyUICard(0)->gameObject().rect().position().xy();
    EXPECT_GT((at - pilePoint).Magnitude(), 1.0f) << "frame 25 is still on the way";
    h->Step();
    at = hand.GetMyUICard(0)->gameObject().rect().position().xy();
    EXPECT_NEAR(at.x, pilePoint.x, 0.5f);
    EXPECT_NEAR(at.y, pilePoint.y, 0.5f);
    EXPECT_EQ(h->mySlot(0).eState, State::USING);
}

struct RefusedCase {
    const char* name;
    Mode mode;
    int handicap;
    bool mine;
    int goingFrames;      // frames in GOING, the tap's frame included; FAIL sounds in the last
    int returningFrames;  // frames in RETURNING; IDLE (unsettled) in the last
};

class RefusedCardTest : public SlotLifeTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedCardTest, GoesToThePileAndComesBack) {
    const RefusedCase c = GetParam();
    Start(c.mode, c.handicap);
    const int slot = 2;  // KS below, 7H above: neither fits a pile
    const auto tap = h->nextFrame();
    const std::vector<int> right = h->info().m_MyLeads;
    const std::vector<int> left = h->info().m_OtherLeads;
    if (c.mine)
        h->TapMyCard(slot);
    else if (c.mode == Mode::VERSUS)
        h->TapOtherCard(slot);
    else
        ai->playNext = slot;

    Trace t = Follow(c.mine, slot, 80);
    EXPECT_EQ(t.states[0], State::GOING);
    EXPECT_EQ(t.FirstFrame(State::RETURNING), c.goingFrames);
    EXPECT_EQ(h->audio.Frames("fail"), std::vector<std::uint64_t>{tap + c.goingFrames - 1});
    EXPECT_EQ(t.FirstFrame(State::IDLE), c.goingFrames + c.returningFrames);
    EXPECT_EQ(h->audio.Count("card_put", tap), 1);
    EXPECT_EQ(h->info().m_MyLeads, right);
    EXPECT_EQ(h->info().m_OtherLeads, left);
    if (c.mine) {
        // The button takes no tap until the card has settled again.
        const int settled = c.goingFrames + c.returningFrames + 1;
        EXPECT_EQ(t.counts[static_cast<std::size_t>(settled - 1)], 1);
        EXPECT_EQ(t.counts[static_cast<std::size_t>(settled - 2)], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ByHandicapAndSeat, RefusedCardTest,
    ::testing::Values(RefusedCase{"MineVeryEasy", Mode::ONE_BATTLE, 0, true, 17, 16},
                      RefusedCase{"ComputerVeryEasy", Mode::ONE_BATTLE, 0, false, 27, 26},
                      RefusedCase{"MineEasy", Mode::ONE_BATTLE, 1, true, 22, 21},
                      RefusedCase{"MineNormal", Mode::ONE_BATTLE, 2, true, 27, 26},
                      RefusedCase{"TutorialMineVeryEasy", Mode::TUTORIAL, 0, true, 17, 16},
                      RefusedCase{"VersusLowerVeryEasy", Mode::VERSUS, 0, true, 17, 16},
                      RefusedCase{"VersusUpperVeryEasy", Mode::VERSUS, 0, false, 17, 16}),
    [](const auto& info) { return std::string(info.param.name); });
