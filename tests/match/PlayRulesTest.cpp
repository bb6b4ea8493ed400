// What a tap or a computer's choice does: the pile it goes to, the order in
// which two plays of one frame are tested, the preferred pile and its frame,
// the no-play warning.
#include <gtest/gtest.h>

#include "cards/ConstColor.h"
#include "engine/Button.h"
#include "match/GameInfo.h"
#include "match/MatchHarness.h"
#include "match/UIs.h"
#include "table/UI_Hand.h"

using namespace match_test;
using State = GC_Main::CardInfo::E_STATE;
using Mode = VariableManager::E_GAME_MODE;

namespace {

// Deck tails that never fit anything on the table of these tests.
std::vector<int> WithTail(std::vector<int> head, std::initializer_list<std::string_view> tail) {
    for (int id : Cards(tail))
        head.push_back(id);
    return head;
}

MatchRunner::Settings OneBattle(Mode mode = Mode::ONE_BATTLE) {
    MatchRunner::Settings s;
    s.mode = mode;
    s.difficulty = Defines::Game::E_DIFFICULTY::NORMAL;
    return s;
}

class PlayRulesTest : public ::testing::Test {
protected:
    // Right pile 4S, left pile 6H after the first Ready. My hand: 5S fits
    // both, 7C only the left, KS neither, 3C only the right. The upper hand:
    // 3H fits the right pile only; the queens nothing.
    void Start(Mode mode = Mode::ONE_BATTLE) {
        h = std::make_unique<MatchHarness>(OneBattle(mode));
        ASSERT_TRUE(h->StartPlay(
            WithTail(Cards({"5S", "7C", "KS", "3C", "4S"}), {"2S", "2C", "QS", "QC", "10S", "10C"}),
            WithTail(Cards({"3H", "QH", "QD", "2D", "6H"}), {"2H", "10H", "10D", "8H", "8D"}),
            MatchHarness::Upper::SCRIPT));
        ai = h->scripted();
        ASSERT_EQ(h->info().GetTopMyLead(), Card("4S"));
        ASSERT_EQ(h->info().GetTopOtherLead(), Card("6H"));
    }
    void PlayOut(int frames = 70) { h->Step(frames); }

    std::unique_ptr<MatchHarness> h;
    ScriptedAI* ai = nullptr;
};

}  // namespace

TEST_F(PlayRulesTest, MyCardIsTestedBeforeTheComputersOnTheSamePileInOneFrame) {
    Start();
    // Both fit the 4 on the right pile; mine goes first, so the computer's 3
    // meets my 5 and is refused.
    ai->playNext = 0;  // 3H
    h->TapMyCard(0);   // 5S, preferred right
    h->Step();
    EXPECT_EQ(h->mySlot(0).eState, State::USING);
    EXPECT_EQ(h->otherSlot(0).eState, State::GOING);
    EXPECT_EQ(h->info().m_MyLeads, Cards({"4S", "5S"}));
    ASSERT_EQ(ai->notices.size(), 1u);
    EXPECT_EQ(ai->notices[0].player, Player::E_PLAYER::DEALER);
    EXPECT_EQ(ai->notices[0].direction, SpeedRule::E_DIRECTION::RIGHT);
    EXPECT_EQ(ai->notices[0].previous, Card("4S"));
    EXPECT_EQ(ai->notices[0].card, Card("5S"));
}

TEST_F(PlayRulesTest, TheComputersPlayAloneIsAcceptedAndReported) {
    Start();
    ai->playNext = 0;  // 3H on the 4
    h->Step();
    EXPECT_EQ(h->otherSlot(0).eState, State::USING);
    EXPECT_EQ(h->info().m_MyLeads, Cards({"4S", "3H"}));
    ASSERT_EQ(ai->notices.size(), 1u);
    EXPECT_EQ(ai->notices[0].player, Player::E_PLAYER::PLAYER1);
    EXPECT_EQ(ai->notices[0].previous, Card("4S"));
}

TEST_F(PlayRulesTest, CardFittingBothPilesGoesToThePreferredRightPile) {
    Start();
    EXPECT_TRUE(h->frameShown(true));
    EXPECT_FALSE(h->frameShown(false));
    h->TapMyCard(0);
    h->Step();
    EXPECT_EQ(h->mySlot(0).eDirection, SpeedRule::E_DIRECTION::RIGHT);
    EXPECT_EQ(h->info().m_MyLeads, Cards({"4S", "5S"}));
    EXPECT_EQ(h->info().m_OtherLeads, Cards({"6H"}));
}

TEST_F(PlayRulesTest, TappingTheLeftPileMovesThePreferenceAndTheFrame) {
    Start();
    const auto tap = h->nextFrame();
    h->TapPile(false);
    h->Step();
    EXPECT_FALSE(h->main()->m_bPreferMyLead);
    EXPECT_TRUE(h->frameShown(false));
    EXPECT_FALSE(h->frameShown(true));
    EXPECT_EQ(h->audio.Count("select", tap), 1);
    // Tapping the preferred pile again changes nothing and is silent.
    h->TapPile(false);
    h->Step();
    EXPECT_EQ(h->audio.Count("select"), 1);

    h->TapMyCard(0);
    h->Step();
    EXPECT_EQ(h->info().m_OtherLeads, Cards({"6H", "5S"}));
    EXPECT_EQ(h->info().m_MyLeads, Cards({"4S"}));
}

TEST_F(PlayRulesTest, CardFittingOnlyTheLeftPileGoesLeftAndTakesThePreferenceAndFrame) {
    Start();
    h->TapMyCard(1);  // 7C
    h->Step();
    EXPECT_EQ(h->mySlot(1).eState, State::USING);
    EXPECT_EQ(h->info().m_OtherLeads, Cards({"6H", "7C"}));
    EXPECT_FALSE(h->main()->m_bPreferMyLead);
    EXPECT_TRUE(h->frameShown(false));
    EXPECT_FALSE(h->frameShown(true));
}

TEST_F(PlayRulesTest, InTheTutorialTheFrameFollowsThePreferenceAsInAOnePlayerMatch) {
    Start(Mode::TUTORIAL);
    // The first coaching notes come up with the first frames of play (the
    // first play, then the 5S that fits both piles).
    h->Step();
    ASSERT_TRUE(h->noteShown());
    for (int frame = 0; frame < 10; ++frame) {
        if (h->noteShown()) h->CloseNote();
        h->Step();
    }
    ASSERT_FALSE(h->noteShown());
    h->TapMyCard(1);  // 7C, left only
    h->Step();
    EXPECT_FALSE(h->main()->m_bPreferMyLead);
    EXPECT_TRUE(h->frameShown(false)) << "the frame marks where my cards go";
    const int selects = h->audio.Count("select");
    h->TapPile(true);
    h->Step();
    EXPECT_TRUE(h->main()->m_bPreferMyLead);
    EXPECT_TRUE(h->frameShown(true));
    EXPECT_EQ(h->audio.Count("select"), selects + 1);
}

TEST_F(PlayRulesTest, CardFittingNeitherPileGoesToThePreferredPileAndComesBack) {
    Start();
    const auto tap = h->nextFrame();
    h->TapMyCard(2);  // KS
    h->Step();
    EXPECT_EQ(h->mySlot(2).eState, State::GOING);
    EXPECT_EQ(h->mySlot(2).eDirection, SpeedRule::E_DIRECTION::RIGHT);
    EXPECT_EQ(h->audio.Count("card_put", tap), 1);
    PlayOut();
    EXPECT_EQ(h->audio.Count("fail"), 1);
    EXPECT_EQ(h->audio.Count("success"), 0);
    EXPECT_EQ(h->info().m_MyLeads, Cards({"4S"}));
    EXPECT_EQ(h->info().m_OtherLeads, Cards({"6H"}));
    EXPECT_EQ(h->mySlot(2).eState, State::IDLE);
}

TEST_F(PlayRulesTest, AMovingSlotTakesNoTap) {
    Start();
    h->TapMyCard(2);  // KS on its way
    h->Step(3);
    EXPECT_FALSE(h->uis().m_UI_Hand->GetMyInput(2)->interactable);
    h->TapMyCard(2);
    h->Step();
    EXPECT_EQ(h->audio.Count("card_put"), 1);
}

TEST_F(PlayRulesTest, NoPlayWarningSoundsOnceAfterALittleOverFiveSecondsAndTintsOnlyPlayableCards) {
    Start();
    const auto playStart = h->world.frameCount();
    ASSERT_TRUE(h->RunUntil([&] { return h->audio.Count("warning") > 0; }, 400));
    const auto fired = h->audio.Frames("warning").front();
    EXPECT_GE(fired, playStart + 300);
    EXPECT_LE(fired, playStart + 302);

    const engine::Color tint = ConstColor::Get(ConstColor::E_COLOR::WARNING_CARD);
    for (int i = 0; i < 4; ++i) {
        const bool playable = h->mySlot(i).eAttachablePos != SpeedRule::E_ATTACHABLE_POSITION::NONE;
        EXPECT_EQ(h->myCardColor(i).b, playable ? tint.b : 1.0f) << CardName(h->mySlot(i).nCardID);
        EXPECT_EQ(h->myCardColor(i).a, 1.0f);
    }
    EXPECT_EQ(h->otherCardColor(0).b, tint.b) << "3H fits the right pile";
    EXPECT_EQ(h->otherCardColor(1).b, 1.0f);

    // Not again while nothing is played...
    h->Step(60 * 10);
    EXPECT_EQ(h->audio.Count("warning"), 1);
    // ...but again five seconds after the next play choice, which also clears the tint.
    h->TapMyCard(2);  // KS: refused, still a choice
    h->Step();
    EXPECT_EQ(h->myCardColor(0).b, 1.0f);
    h->Step(60 * 5 + 2);
    EXPECT_EQ(h->audio.Count("warning"), 2);
}

TEST_F(PlayRulesTest, AComputerPlayAlsoRestartsTheWarningTimer) {
    Start();
    h->Step(60 * 4);
    ai->playNext = 1;  // QH: refused, but a choice
    h->Step(60 * 4);
    EXPECT_EQ(h->audio.Count("warning"), 0);
    h->Step(61 + 2);
    EXPECT_EQ(h->audio.Count("warning"), 1);
}

TEST_F(PlayRulesTest, PlayTimeGrowsOnlyInPlay) {
    Start();
    const float atStart = h->info().GetElapsedTime();
    EXPECT_FLOAT_EQ(atStart, 0.0f);
    h->Step(60);
    EXPECT_NEAR(h->info().GetElapsedTime(), 1.0f, 1e-4f);
}

// While no play is possible (here while my only fitting card flies to its
// pile and nothing else fits), a tap of either versus player is dropped: no
// refused trip, no sound, and nothing played later once play resumes.
TEST_F(PlayRulesTest, VersusTapsWhilePlayIsStoppedAreDroppedForBothSeats) {
    h = std::make_unique<MatchHarness>(OneBattle(Mode::VERSUS));
    // Right pile 4S, left pile 2D. Only my 5S fits; its refill 6C fits the 5S.
    ASSERT_TRUE(h->StartPlay(Cards({"5S", "8S", "10S", "QS", "4S", "6C", "8C", "10C", "QC"}),
                             Cards({"2H", "8H", "10H", "QH", "2D", "8D", "10D", "QD"})));
    h->TapMyCard(0);
    h->Step();
    ASSERT_EQ(h->mySlot(0).eState, State::USING);
    const int putsBefore = h->audio.Count("card_put");

    h->Step(3);
    h->TapMyCard(1);     // 8S: would be refused
    h->TapOtherCard(0);  // 2H: would be refused
    h->Step();
    EXPECT_EQ(h->mySlot(1).eState, State::IDLE);
    EXPECT_EQ(h->otherSlot(0).eState, State::IDLE);
    EXPECT_EQ(h->main()->m_nOtherTapIndex, -1);

    // On until the refill is on its way and play is possible again.
    ASSERT_TRUE(h->RunUntil([&] { return h->mySlot(0).eState == State::EMPTY; }, 40));
    h->Step(2);
    EXPECT_EQ(h->mySlot(1).eState, State::IDLE);
    EXPECT_EQ(h->otherSlot(0).eState, State::IDLE);
    EXPECT_EQ(h->audio.Count("card_put"), putsBefore);
}

// Play stops for both seats while either seat has nothing left to play (all
// its slots used up or carrying accepted cards), and while nothing fits.
TEST_F(PlayRulesTest, PlayStopsForBothSeatsWhileEitherHandIsUsedUpOrNothingFits) {
    Start();
    for (auto& ci : h->main()->m_OtherHand) {
        ci.nCardID = -1;
        ci.eState = State::END;
        ci.nStateCount = 0;
    }
    const int asked = ai->selectHandCalls;
    h->TapMyCard(0);  // 5S would fit
    h->Step();
    EXPECT_EQ(h->mySlot(0).eState, State::IDLE);
    EXPECT_EQ(ai->selectHandCalls, asked);

    h.reset();
    Start();
    for (int i = 1; i < 4; ++i) {
        auto& ci = h->main()->m_MyHand[static_cast<std::size_t>(i)];
        ci.nCardID = -1;
        ci.eState = State::END;
    }
    h->TapMyCard(0);  // my last card in play, on its way to the right pile
    h->Step();
    ASSERT_EQ(h->mySlot(0).eState, State::USING);
    const int before = ai->selectHandCalls;
    ai->playNext = 0;  // the 3H
    h->Step(20);
    EXPECT_EQ(ai->selectHandCalls, before) << "the computer is not asked while my hand has nothing to play";
    EXPECT_EQ(h->otherSlot(0).eState, State::IDLE);
}

TEST_F(PlayRulesTest, NothingFittingStopsPlayWithoutAskingTheComputer) {
    h = std::make_unique<MatchHarness>(OneBattle());
    ASSERT_TRUE(h->StartPlay(Cards({"KS", "QS", "10S", "8S", "4S", "2S", "2C"}),
                             Cards({"QH", "QD", "10H", "10D", "6H", "2H"}), MatchHarness::Upper::SCRIPT));
    ai = h->scripted();
    h->Step();
    EXPECT_EQ(ai->selectHandCalls, 0);
    EXPECT_EQ(h->main()->PHASE(), GC_Main::E_PHASE::STOP);
}

// The upper player's preferred pile starts as the left one (on that player's
// right) and follows the pile of that player's last play.
TEST_F(PlayRulesTest, VersusUpperPlayersPreferenceStartsLeftAndFollowsTheirPlays) {
    h = std::make_unique<MatchHarness>(OneBattle(Mode::VERSUS));
    // Right pile 4S, left pile 6H. Upper: 3H only right, 7D only left. Mine fit nothing.
    ASSERT_TRUE(h->StartPlay(Cards({"KS", "QS", "10S", "8S", "4S", "2C", "QC", "10C"}),
                             Cards({"3H", "7D", "QH", "QD", "6H", "2H", "10H", "10D"})));
    GC_Main::CardInfo both;
    both.eAttachablePos = SpeedRule::E_ATTACHABLE_POSITION::BOTH;
    EXPECT_EQ(h->main()->GetOtherDirection(both), SpeedRule::E_DIRECTION::LEFT);

    h->TapOtherCard(0);  // 3H onto the right pile
    h->Step();
    EXPECT_EQ(h->otherSlot(0).eState, State::USING);
    EXPECT_EQ(h->otherSlot(0).eDirection, SpeedRule::E_DIRECTION::RIGHT);
    EXPECT_EQ(h->info().GetTopMyLead(), Card("3H"));
    EXPECT_FALSE(h->main()->m_bPreferOtherLead);
    EXPECT_EQ(h->main()->GetOtherDirection(both), SpeedRule::E_DIRECTION::RIGHT);

    h->TapOtherCard(1);  // 7D onto the left pile
    h->Step();
    EXPECT_EQ(h->otherSlot(1).eDirection, SpeedRule::E_DIRECTION::LEFT);
    EXPECT_EQ(h->info().GetTopOtherLead(), Card("7D"));
    EXPECT_TRUE(h->main()->m_bPreferOtherLead);
    EXPECT_EQ(h->main()->GetOtherDirection(both), SpeedRule::E_DIRECTION::LEFT);
    EXPECT_TRUE(h->main()->m_bPreferMyLead) << "the lower player's preference is not touched";
}
