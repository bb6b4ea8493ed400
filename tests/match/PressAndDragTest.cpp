// Hand cards on the press and by drag: the press plays the card in its own
// frame; a card grabbed before it was ready plays where it is let go (over a
// pile: onto that pile; anywhere else: as a tap on its slot).
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "match/GameInfo.h"
#include "match/MatchHarness.h"
#include "match/UIs.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Hand.h"

using namespace match_test;
using State = GC_Main::CardInfo::E_STATE;
using Dir = SpeedRule::E_DIRECTION;

namespace {

class PressAndDragTest : public ::testing::Test {
protected:
    // Right pile 4S, left pile 6H. My hand: 5S fits both, 7C the left, KS
    // neither, 3C the right; my next card (the 5S's refill) is the 2S, which
    // fits neither. The computer never plays.
    void SetUp() override {
        MatchRunner::Settings s;
        s.difficulty = Defines::Game::E_DIFFICULTY::NORMAL;
        h = std::make_unique<MatchHarness>(s);
        ASSERT_TRUE(h->StartPlay(Cards({"5S", "7C", "KS", "3C", "4S", "2S", "QS", "10S", "10C", "QC"}),
                                 Cards({"QH", "QD", "10H", "10D", "6H", "8H", "8D", "2H", "2D"}),
                                 MatchHarness::Upper::SCRIPT));
        ASSERT_TRUE(h->RunUntil([&] { return h->mySlot(0).nStateCount == 1; }, 5));
    }
    engine::Vector2 CardPoint(int slot) const {
        return h->uis().m_UI_Hand->GetMyInput(slot)->gameObject().rect().WorldRect().center();
    }
    engine::Vector2 PilePoint(bool right) const {
        UI_CenterDecks& piles = *h->uis().m_UI_CenterDecks;
        return (right ? piles.GetRightUICard() : piles.GetLeftUICard())->rectTransform().WorldRect().center();
    }
    engine::Vector2 CardShown(int slot) const {
        return h->uis().m_UI_Hand->GetMyUICard(slot)->rectTransform().WorldRect().center();
    }
    void Push(engine::PointerPhase phase, engine::Vector2 at, int id = 0) {
        h->world.PushPointer({id, phase, at});
    }
    // Grabs slot 0 while its card is still on the move (the 5S played, its
    // refill on the way), drags it, and lets go at `release` once the refill
    // has settled.
    void GrabTheRefillAndLetGoAt(engine::Vector2 release) {
        h->TapMyCard(0);
        h->Step();
        ASSERT_EQ(h->mySlot(0).eState, State::USING);
        Push(engine::PointerPhase::Down, CardPoint(0));
        h->Step();
        Push(engine::PointerPhase::Move, CardPoint(0) + engine::Vector2{0, 150});
        h->Step();
        ASSERT_TRUE(h->RunUntil([&] { return h->uis().m_UI_Hand->GetMyInput(0)->interactable; }, 80));
        ASSERT_EQ(h->mySlot(0).nCardID, Card("2S"));
        Push(engine::PointerPhase::Up, release);
        h->Step();
    }

    std::unique_ptr<MatchHarness> h;
};

}  // namespace

TEST_F(PressAndDragTest, ThePressPlaysTheCardAndItMovesInTheNextFrame) {
    const engine::Vector2 home = CardShown(3);
    Push(engine::PointerPhase::Down, CardPoint(3));  // 3C: only the right pile
    h->Step();
    EXPECT_EQ(h->mySlot(3).eState, State::USING);
    EXPECT_EQ(h->info().GetTopMyLead(), Card("3C"));
    h->Step();
    EXPECT_NE(CardShown(3).y, home.y) << "one frame after the press the card is on its way";
    // Letting go later does nothing more.
    Push(engine::PointerPhase::Up, CardPoint(3));
    h->Step();
    EXPECT_EQ(h->info().m_MyLeads, Cards({"4S", "3C"}));
    EXPECT_EQ(h->audio.Count("card_put"), 1);
}

TEST_F(PressAndDragTest, ACardLetGoOverAPileGoesToThatPile) {
    // The right pile is preferred; the 2S fits neither, and is sent left.
    GrabTheRefillAndLetGoAt(PilePoint(false));
    EXPECT_EQ(h->mySlot(0).eState, State::GOING);
    EXPECT_EQ(h->mySlot(0).eDirection, Dir::LEFT);
    EXPECT_FALSE(h->main()->m_bPreferMyLead) << "the preference follows the pile of the last play";
}

TEST_F(PressAndDragTest, ACardLetGoElsewhereIsATapOnItsSlot) {
    // Outside the window: the pile the rules choose, the preferred right one.
    GrabTheRefillAndLetGoAt({-40.0f, -40.0f});
    EXPECT_EQ(h->mySlot(0).eState, State::GOING);
    EXPECT_EQ(h->mySlot(0).eDirection, Dir::RIGHT);
}

TEST_F(PressAndDragTest, TwoFingersOnOneCardPlayItOnce) {
    Push(engine::PointerPhase::Down, CardPoint(1), 0);  // 7C onto the left pile
    Push(engine::PointerPhase::Down, CardPoint(1), 1);
    h->Step();
    Push(engine::PointerPhase::Move, PilePoint(true), 1);
    Push(engine::PointerPhase::Up, PilePoint(true), 1);
    Push(engine::PointerPhase::Up, CardPoint(1), 0);
    h->Step(40);
    EXPECT_EQ(h->info().m_OtherLeads, Cards({"6H", "7C"}));
    EXPECT_EQ(h->info().m_MyLeads, Cards({"4S"}));
    EXPECT_EQ(h->audio.Count("card_put"), 1);
}
