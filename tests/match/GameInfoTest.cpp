// The match state and the seats on their own.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "match/GameInfo.h"
#include "match/MatchHarness.h"
#include "match/Player.h"
#include "match/UIs.h"

using namespace match_test;
using P = Player::E_PLAYER;

// The seats go in as PLAYER1, DEALER and come out dealer first, so list order follows the seat and
// not the argument. SetPlayers also writes the back pointer m_GameInfo into each seat. AdjustGap
// counts from m_eMyPlayer, which has to be set before it is asked.
TEST(GameInfoTest, SeatsAreKeptDealerFirstAndPlacedOnScreen) {
    Player dealer, player1;
    dealer.m_ePlayer = P::DEALER;
    player1.m_ePlayer = P::PLAYER1;
    GameInfo info;
    info.SetPlayers({&player1, &dealer});
    ASSERT_EQ(info.m_PlayerList.size(), 2u);
    EXPECT_EQ(info.m_PlayerList[0], &dealer);
    EXPECT_EQ(dealer.m_GameInfo, &info);
    info.m_eMyPlayer = P::DEALER;
    EXPECT_EQ(info.AdjustGap(P::DEALER), 0);
    EXPECT_EQ(info.AdjustGap(P::PLAYER1), 1);
    EXPECT_EQ(info.GetOtherPlayerID(), P::PLAYER1);
    EXPECT_EQ(info.GetOtherPlayer(), &player1);
    EXPECT_EQ(info.GetPlayer(P::NUM), nullptr);
}

TEST(GameInfoTest, PilesAndLedCards) {
    GameInfo info;
    EXPECT_EQ(info.GetTopMyLead(), -1);
    // An empty pile has no top card and answers -1, which cannot be mistaken for card ID 0.
    EXPECT_EQ(info.GetTopOtherLead(), -1);
    info.m_MyLeads = {5, 44};
    info.m_OtherLeads = {20};
    EXPECT_EQ(info.GetLedCards(SpeedRule::E_SIDE::BLACK), 2);
    EXPECT_EQ(info.GetLedCards(SpeedRule::E_SIDE::RED), 1);
    EXPECT_EQ(info.GetLedCards(SpeedRule::E_SIDE::NUM), 0);
    // 44 is the 6 of clubs, 20 the 8 of hearts: a 7 fits both, a 5 only the right.
    EXPECT_EQ(info.GetAttachablePos(Card("7D")), SpeedRule::E_ATTACHABLE_POSITION::BOTH);
    // The 5 fits the 6 on m_MyLeads, so RIGHT means my pile; the 9 fits the 8 on m_OtherLeads,
    // which is LEFT.
    EXPECT_EQ(info.GetAttachablePos(Card("5D")), SpeedRule::E_ATTACHABLE_POSITION::RIGHT);
    EXPECT_EQ(info.GetAttachablePos(Card("9D")), SpeedRule::E_ATTACHABLE_POSITION::LEFT);
    EXPECT_EQ(info.GetAttachablePos(Card("KD")), SpeedRule::E_ATTACHABLE_POSITION::NONE);
}

// GetTopCard(true) takes the card by adding it to m_UsedCardsList, while GetTopCard(false) only
// looks. Four takes use up 10 to 13 and leave 14 and 15. Once those are gone a further take
// returns -1 and adds nothing, so the used list stays at six.
TEST(GameInfoTest, DeckIsTheDealtCardsLessTheUsedOnes) {
    Player seat;
    seat.m_DealtCards = {10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 4; ++i)
        seat.GetTopCard(true);
    EXPECT_EQ(seat.GetCurrentDeck(), (std::vector<int>{14, 15}));
    EXPECT_EQ(seat.GetTopCard(false), 14);
    EXPECT_EQ(seat.GetCurrentDeckCount(), 2);
    seat.GetTopCard(true);
    seat.GetTopCard(true);
    EXPECT_EQ(seat.GetTopCard(true), -1);
    EXPECT_EQ(seat.m_UsedCardsList.size(), 6u);
}

TEST(GameInfoTest, EachUsedCardTakesOutTheFirstDealtCopyLeft) {
    struct Case {
        std::vector<int> dealt;
        std::vector<int> used;
        std::vector<int> deck;
    };
    // In the first case two of the three used 3s remove both dealt copies; the third 3 and the 5
    // match nothing and are ignored. In the third case only the leading 3 goes, so the later one
    // keeps its place behind the 7.
    const Case cases[] = {
        {{3, 7, 3, 9}, {3, 5, 3, 3}, {7, 9}},  // a repeat, a card never dealt, one use too many
        {{3, 7, 3, 9}, {9}, {3, 7, 3}},
        {{3, 7, 3, 9}, {3}, {7, 3, 9}},
        {{}, {4}, {}},
    };
    for (const Case& c : cases) {
        Player seat;
        seat.m_DealtCards = c.dealt;
        seat.m_UsedCardsList = c.used;
        EXPECT_EQ(seat.GetCurrentDeck(), c.deck);
        EXPECT_EQ(seat.GetCurrentDeckCount(), static_cast<int>(c.deck.size()));
        EXPECT_EQ(seat.GetTopCard(false), c.deck.empty() ? -1 : c.deck.front());
    }
}

// There are two seats, so three steps from PLAYER1 land on DEALER. Negative steps must wrap too: a
// C++ remainder keeps the sign of a negative number and would not give a seat by itself.
TEST(GameInfoTest, SeatArithmetic) {
    EXPECT_EQ(Player::GetNNextPlayer(P::PLAYER1, 3), P::DEALER);
    EXPECT_EQ(Player::GetNNextPlayer(P::PLAYER1, 0), P::PLAYER1);
    EXPECT_EQ(Player::GetNNextPlayer(P::PLAYER1, -2), P::PLAYER1);
    EXPECT_EQ(Player::GetPreviousPlayer(P::DEALER), P::PLAYER1);
    EXPECT_EQ(Player::GetAllPlayer(), (std::vector<P>{P::DEALER, P::PLAYER1}));
}

TEST(GameInfoTest, InfoPanelOfABadIndexIsLoggedAndNone) {
    // The capture has to exist before GetInfo is called, since it is searched for the line that
    // call logs.
    engine::LogCapture log;
    UIs uis;
    EXPECT_EQ(uis.GetInfo(2), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "2は不正"));
}

TEST(GameInfoTest, PlayerNames) {
    MatchRunner::Settings s;
    s.mode = VariableManager::E_GAME_MODE::VERSUS;
    s.difficulty = Defines::Game::E_DIFFICULTY::NUM;
    MatchHarness h(s);
    // Waits for the second controller, so that gc below is not null.
    h.RunUntil([&] { return h.current() != nullptr && h.info().GetGCNumber() >= 2; });
    GameController& gc = *h.current();
    EXPECT_EQ(gc.GetPlayerName(P::DEALER), "１Ｐ");
    EXPECT_EQ(gc.GetPlayerName(P::PLAYER1), "２Ｐ");
    // No difficulty: an empty name, as the tutorial is meant to be played
    // (an information line) and a fault in a one-player match (an error).
    VariableManager::instance()->m_eMode = VariableManager::E_GAME_MODE::TUTORIAL;
    engine::LogCapture log;
    EXPECT_EQ(gc.GetPlayerName(P::PLAYER1), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "無効"));
    // GetPlayerName reads the mode and difficulty at each call, so changing the singleton is
    // enough. No frame is stepped afterwards, and the running match does not act on the change.
    VariableManager::instance()->m_eMode = VariableManager::E_GAME_MODE::ONE_BATTLE;
    EXPECT_EQ(gc.GetPlayerName(P::PLAYER1), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "無効"));
    VariableManager::instance()->m_eDifficulty = Defines::Game::E_DIFFICULTY::VERY_HARD;
    EXPECT_EQ(gc.GetPlayerName(P::PLAYER1), "ＣＯＭ特級");
}
