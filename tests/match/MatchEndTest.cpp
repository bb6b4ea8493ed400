// The stop step's end test and next-lead choice with empty decks, the Ready,
// and what the end of a match leaves behind: banner, statistics, result data.
//
// The tables here are built from the numbers 2, 4, 6, 8, 10 and Q, no two of
// which are next to each other, so nothing fits a pile unless a test says so
// and every stop goes straight on to the next Ready.
#include <gtest/gtest.h>

#include "cards/ConstColor.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "match/GameInfo.h"
#include "match/MatchHarness.h"
#include "match/UIs.h"
#include "save/SD_GameLog.h"
#include "save/SaveDataManager.h"
#include "screens/VariableManager.h"
#include "table/UI_MyInfo.h"
#include "table/UI_OtherInfo.h"
#include "table/UI_TutorialMessage.h"
#include "table/UI_Winner.h"

using namespace match_test;
using State = GC_Main::CardInfo::E_STATE;
using Mode = VariableManager::E_GAME_MODE;
using Phase = GC_Main::E_PHASE;
using Diff = Defines::Game::E_DIFFICULTY;

namespace {

// Cards are listed in dealt order: the first four fill hand slots 0 to 3, the fifth is the first
// lead, and the rest form the deck from its top down.
const std::vector<int> kBlackLong =
    Cards({"2S", "4S", "6S", "8S", "10S", "QS", "2C", "4C", "6C", "8C", "10C", "QC"});
const std::vector<int> kRedLong =
    Cards({"2H", "4H", "6H", "8H", "10H", "QH", "2D", "4D", "6D", "8D", "10D", "QD"});
// Four cards in the hand and one first lead: the deck is empty after the first Ready.
const std::vector<int> kBlackShort = Cards({"2S", "4S", "6S", "8S", "10S"});
const std::vector<int> kRedShort = Cards({"2H", "4H", "6H", "8H", "10H"});

// Versus takes NUM whatever difficulty is passed in. The tutorial does not get this here, so its
// test sets NUM itself.
MatchRunner::Settings With(Mode mode, Diff difficulty = Diff::NORMAL) {
    MatchRunner::Settings s;
    s.mode = mode;
    s.difficulty = mode == Mode::VERSUS ? Diff::NUM : difficulty;
    s.level = 2;
    return s;
}

// Plays a whole match in steps that must run in order: Start deals fixed cards and reaches the
// play, PlayToEnd answers the prompts until the End phase, and LeaveMatch goes through the banner
// to the next scene. The fields keep what was seen on the way, so a test can check it after the
// match scene has been left.
class MatchEndTest : public ::testing::Test {
protected:
    // A failed ASSERT in a helper returns from the helper alone; the test that called it goes on.
    void Start(MatchRunner::Settings settings, const std::vector<int>& mine, const std::vector<int>& other) {
        h = std::make_unique<MatchHarness>(settings);
        ASSERT_TRUE(h->StartPlay(mine, other));
    }

    // Plays on until the winner is known, answering every prompt of my seat
    // (and, in versus mode, of the upper seat) with its first card.
    void PlayToEnd() {
        const bool versus = VariableManager::instance()->m_eMode == Mode::VERSUS;
        bool promptWasShown = false;
        // The limit is 60 * 120 = 7200 frames, two minutes of play at 60 frames a second. The
        // lambda both acts on the match and decides when to stop.
        ASSERT_TRUE(h->RunUntil(
            [&] {
                GC_Main* m = h->main();
                if (!m) return true;
                // Closing a note uses up this frame's turn: returning here keeps a tap on a card
                // from being sent along with it.
                if (closeNotes && h->noteShown()) {
                    h->CloseNote();
                    ++notesClosed;
                    return false;
                }
                // Counts the moments the prompt appears, not the frames it stays up, by comparing
                // with the frame before.
                if (h->promptShown() && !promptWasShown) ++promptsShown;
                promptWasShown = h->promptShown();
                if (m->PHASE() == Phase::STOP && h->promptShown()) {
                    // A seat is asked only when its deck is empty, and is tapped for only while
                    // its choice is still -1. Without the second test a tap would go out in every
                    // frame of the prompt and leadTaps would be too high.
                    if (m->m_nSelectNextLeadIndex == -1 &&
                        h->seat(Player::E_PLAYER::DEALER).GetTopCard(false) == -1)
                        TapFirst(true);
                    if (versus && m->m_nOtherSelectNextLeadIndex == -1 &&
                        h->seat(Player::E_PLAYER::PLAYER1).GetTopCard(false) == -1)
                        TapFirst(false);
                }
                return m->PHASE() == Phase::End;
            },
            60 * 120));
        // Taken at the End phase itself, before LeaveMatch leads out of the scene that info()
        // belongs to.
        elapsed = h->info().GetElapsedTime();
        winner = h->info().GetWinner();
    }
    // Taps the lowest slot whose card is still idle, passing over slots already played out. With
    // no idle card it sends nothing and leadTaps stays as it is.
    void TapFirst(bool mine) {
        for (int i = 0; i < 4; ++i) {
            if ((mine ? h->mySlot(i) : h->otherSlot(i)).eState != State::IDLE) continue;
            if (mine)
                h->TapMyCard(i);
            else
                h->TapOtherCard(i);
            ++leadTaps;
            return;
        }
    }
    std::string Banner() const {
        return h->uis().m_UI_Winner->gameObject().Find<engine::Text>("SafeArea/Text")->text;
    }
    // Through the banner (a tap cuts its pause short) until the match scene is left.
    void LeaveMatch() {
        ASSERT_TRUE(h->RunUntil([&] { return h->uis().m_UI_Winner->gameObject().activeSelf(); }, 120));
        // The text is copied before the tap, because the panel is part of the scene about to be
        // left.
        banner = Banner();
        h->Step(10);
        h->TapAnywhere();
        ASSERT_TRUE(h->RunUntil([&] { return h->world.activeSceneName() != "Main"; }, 30));
    }
    // The tests compare these counts with fixed numbers such as 1 and 0, so they need a log
    // without earlier matches.
    SD_GameLog& GameLog() const { return *SaveDataManager::instance()->GAME_LOG(); }

    std::unique_ptr<MatchHarness> h;
    int promptsShown = 0;
    int leadTaps = 0;
    bool closeNotes = false;  // the tutorial's coaching notes, each closed at once
    int notesClosed = 0;
    float elapsed = 0;
    // NUM also stands for a draw, so a test expecting one relies on PlayToEnd having reached the
    // End phase.
    Player::E_PLAYER winner = Player::E_PLAYER::NUM;
    std::string banner;
};

}  // namespace

TEST_F(MatchEndTest, FirstReadyTakesBothLeadsFromTheDecks) {
    Start(With(Mode::ONE_BATTLE), kBlackLong, kRedLong);
    // 26 dealt in a real match; here 12: 4 in the hand and one on each pile.
    EXPECT_EQ(h->info().m_MyLeads, Cards({"10S"}));
    EXPECT_EQ(h->info().m_OtherLeads, Cards({"10H"}));
    // 12 dealt less 4 in the hand less 1 lead leaves 7; cards in the hand no longer count as deck.
    EXPECT_EQ(h->seat(Player::E_PLAYER::DEALER).GetCurrentDeckCount(), 7);
}

TEST_F(MatchEndTest, FullDeckCountsDownTo21AfterTheFirstReady) {
    // Start is not used here, as it would put in a fixed list; this is the full deal of 26, and 26
    // - 4 - 1 = 21.
    h = std::make_unique<MatchHarness>(With(Mode::ONE_BATTLE));
    h->DealAndChoose(false);
    ASSERT_TRUE(h->RunUntilPhase(Phase::PLAY));
    for (Player::E_PLAYER p : Player::GetAllPlayer())
        EXPECT_EQ(h->seat(p).GetCurrentDeckCount(), 21);
    auto* myCount = h->uis().m_UI_MyInfo->gameObject().Find<engine::Text>("SafeArea/Panel/Deck/Text");
    EXPECT_EQ(myCount->text, "21");
    EXPECT_EQ(h->info().m_MyLeads.size(), 1u);
    EXPECT_EQ(h->info().m_OtherLeads.size(), 1u);
}

TEST_F(MatchEndTest, AReadyWaitsTwoSecondsThenFliesThirtyOneFrames) {
    Start(With(Mode::ONE_BATTLE), kBlackLong, kRedLong);
    // Nothing fits: the first play frame stops, the stop step sees both decks
    // full and turns to READY; the Ready itself begins in the next frame.
    ASSERT_TRUE(h->RunUntilPhase(Phase::READY, 10));
    const auto readyStart = h->world.frameCount() + 1;
    // The audio counts run from the start of the match. The first Ready, inside Start, has sounded
    // once already, so the second sound belongs to this one.
    ASSERT_TRUE(h->RunUntil([&] { return h->audio.Count("ready") == 2; }, 200));
    EXPECT_EQ(h->world.frameCount() - readyStart, 24u) << "0.4 s after the Ready starts";
    ASSERT_TRUE(h->RunUntil([&] { return h->audio.Count("card_pick") == 8 + 4; }, 200));
    EXPECT_EQ(h->world.frameCount() - readyStart, 120u) << "2.0 s in, the leads start to fly";
    ASSERT_TRUE(h->RunUntilPhase(Phase::PLAY, 100));
    // The flight of 31 frames is added to the wait of 120, so play resumes 151 frames after the
    // Ready began.
    EXPECT_EQ(h->world.frameCount() - readyStart, 120u + 31u);
    // QS and QH are the sixth cards of the two lists, the next in each deck after the tens.
    EXPECT_EQ(h->info().m_MyLeads, Cards({"10S", "QS"}));
    EXPECT_EQ(h->info().m_OtherLeads, Cards({"10H", "QH"}));
}

TEST_F(MatchEndTest, WinAfterPuttingOutTheLastCardsAtReadies) {
    // The jack fits both tens; the rest must go out as leads, two of them by
    // choice and the last one without asking.
    Start(With(Mode::ONE_BATTLE), Cards({"2S", "4S", "6S", "JS", "10S"}), kRedLong);
    // With the jack gone, 2S, 4S and 6S are left and the deck is empty. The first two stops ask
    // for a lead, and at the third the 6S goes out alone: two prompts, two taps.
    h->TapMyCard(3);
    PlayToEnd();
    EXPECT_EQ(winner, Player::E_PLAYER::DEALER);
    EXPECT_EQ(promptsShown, 2);
    EXPECT_EQ(leadTaps, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(h->mySlot(i).eState, State::END);

    LeaveMatch();
    EXPECT_EQ(h->world.activeSceneName(), "Result");
    EXPECT_EQ(h->audio.Count("win"), 1);
    EXPECT_EQ(banner, "<color=#0000FFFF>勝利</color>");

    const ResultData& result = VariableManager::instance()->resultData;
    EXPECT_EQ(result.m_eWinner, Player::E_PLAYER::DEALER);
    EXPECT_EQ(result.m_eMyPlayer, Player::E_PLAYER::DEALER);
    // The result holds the same time as was read at the End phase, so the frames of the banner are
    // not added to it.
    EXPECT_FLOAT_EQ(result.m_fElapsedTime, elapsed);
    // Mine are 10, J, 2, 4 and 6. The computer plays nothing from its hand and leads 10H, QH, 2D
    // and 4D, so the margin is 5 - 4 = 1.
    EXPECT_EQ(result.m_nCardMargin, 1) << "five of mine on the piles, four of theirs";

    EXPECT_EQ(GameLog().PLAY_COUNT(), 1);
    // One match is written to two records, the overall one and today's, and only under the
    // difficulty it was played at.
    for (const SD_GameLog::DifficultyRecord* dr :
         {GameLog().GetRoleRecord().GetDR(Diff::NORMAL),
          GameLog().GetDailyLog().GetTodayRecord().GetDR(Diff::NORMAL)}) {
        EXPECT_EQ(dr->PLAY_COUNT(), 1);
        EXPECT_EQ(dr->WIN_COUNT(), 1);
        EXPECT_EQ(dr->LOSE_COUNT(), 0);
        EXPECT_FLOAT_EQ(dr->HIGH_SCORE(), elapsed);
    }
    EXPECT_EQ(GameLog().GetRoleRecord().GetDR(Diff::EASY)->PLAY_COUNT(), 0);
}

TEST_F(MatchEndTest, LossWhenTheComputerPutsOutItsLastCardWithoutAPromptForMe) {
    // The computer's jack fits both tens: it plays it, then puts out the rest.
    Start(With(Mode::ONE_BATTLE), kBlackLong, Cards({"2H", "4H", "6H", "JH", "10H"}));
    // My deck still has cards at every stop, so my leads come off its top and no prompt is due.
    PlayToEnd();
    EXPECT_EQ(winner, Player::E_PLAYER::PLAYER1);
    EXPECT_EQ(promptsShown, 0) << "the computer chooses its leads itself";

    LeaveMatch();
    EXPECT_EQ(h->audio.Count("lose"), 1);
    EXPECT_EQ(banner, "<color=#FF0000FF>敗北</color>");
    const ResultData& result = VariableManager::instance()->resultData;
    EXPECT_EQ(result.m_eWinner, Player::E_PLAYER::PLAYER1);
    // Mine are 10S, QS, 2C and 4C; the computer's are 10, J, 2, 4 and 6, so 4 - 5 = -1.
    EXPECT_EQ(result.m_nCardMargin, -1) << "four of mine on the piles, five of theirs";
    const auto* dr = GameLog().GetRoleRecord().GetDR(Diff::NORMAL);
    EXPECT_EQ(dr->PLAY_COUNT(), 1);
    EXPECT_EQ(dr->WIN_COUNT(), 0);
    EXPECT_EQ(dr->LOSE_COUNT(), 1);
    // A loss leaves the best time at MAX_TIME; a win writes its own time there.
    EXPECT_FLOAT_EQ(dr->HIGH_SCORE(), Defines::Game::MAX_TIME);
}

TEST_F(MatchEndTest, DrawWhenBothRunOutAtTheSameReady) {
    Start(With(Mode::ONE_BATTLE, Diff::HARD), kBlackShort, kRedShort);
    PlayToEnd();
    EXPECT_EQ(winner, Player::E_PLAYER::NUM);
    // Only my taps are counted, since the computer picks its leads without any.
    EXPECT_EQ(leadTaps, 3) << "four cards: three choices, the last goes out by itself";

    LeaveMatch();
    EXPECT_EQ(banner, "引き分け");
    EXPECT_EQ(h->audio.Count("win") + h->audio.Count("lose"), 0);
    const ResultData& result = VariableManager::instance()->resultData;
    EXPECT_TRUE(result.IsDraw());
    EXPECT_FALSE(result.IsPlayerWin());
    EXPECT_EQ(result.m_nCardMargin, 0);
    EXPECT_EQ(GameLog().PLAY_COUNT(), 1);
    const auto* dr = GameLog().GetDailyLog().GetTodayRecord().GetDR(Diff::HARD);
    EXPECT_EQ(dr->PLAY_COUNT(), 1);
    // A draw raises the play count but neither wins nor losses, so those two need not add up to
    // the matches played.
    EXPECT_EQ(dr->WIN_COUNT() + dr->LOSE_COUNT(), 0);
    EXPECT_EQ(dr->DRAW_COUNT(), 1);
}

TEST_F(MatchEndTest, InStopATapIsRecordedOnlyWhileMyDeckIsEmpty) {
    // The computer's deck is the empty one here. My deck still has cards, so my tap must leave
    // both the tap index and the lead choice at -1.
    Start(With(Mode::ONE_BATTLE), kBlackLong, kRedShort);
    ASSERT_TRUE(h->RunUntilPhase(Phase::STOP, 5));
    h->TapMyCard(0);
    h->Step();
    EXPECT_EQ(h->main()->m_nTapIndex, -1);
    EXPECT_EQ(h->main()->m_nSelectNextLeadIndex, -1);
}

TEST_F(MatchEndTest, VersusUpperPlayerChoosesByTapAndOnlyByAValidOne) {
    Start(With(Mode::VERSUS), kBlackLong, kRedShort);
    ASSERT_TRUE(h->RunUntil([&] { return h->promptShown(); }, 120));
    EXPECT_EQ(h->main()->PHASE(), Phase::STOP);
    // The lower player's taps do not answer for the upper one.
    h->TapMyCard(1);
    h->Step(5);
    EXPECT_EQ(h->main()->PHASE(), Phase::STOP);
    EXPECT_EQ(h->main()->m_nOtherSelectNextLeadIndex, -1);

    h->TapOtherCard(2);
    h->Step();
    // The choice is kept as a slot index, not a card ID: slot 2 holds the 6H, which is on top of
    // the left pile after the Ready.
    EXPECT_EQ(h->main()->m_nOtherSelectNextLeadIndex, 2);
    EXPECT_EQ(h->main()->PHASE(), Phase::READY);
    const engine::Color tint = ConstColor::Get(ConstColor::E_COLOR::WARNING_CARD);
    EXPECT_EQ(h->otherCardColor(2).b, tint.b);
    ASSERT_TRUE(h->RunUntilPhase(Phase::PLAY, 300));
    // The index goes back to -1 once the Ready is over; otherwise the old choice would answer the
    // next stop.
    EXPECT_EQ(h->main()->m_nOtherSelectNextLeadIndex, -1);
    EXPECT_EQ(h->otherSlot(2).eState, State::END);
    EXPECT_EQ(h->info().GetTopOtherLead(), Card("6H"));

    // At the next stop a tap on the used-up slot is not a choice.
    ASSERT_TRUE(h->RunUntil([&] { return h->promptShown(); }, 120));
    h->TapOtherCard(2);
    h->Step(5);
    EXPECT_EQ(h->main()->PHASE(), Phase::STOP);
    EXPECT_TRUE(h->promptShown());
    // Slot 0 still has its card, so the stop that ignored slot 2 accepts this tap at once.
    h->TapOtherCard(0);
    h->Step();
    EXPECT_EQ(h->main()->PHASE(), Phase::READY);
}

TEST_F(MatchEndTest, VersusMatchEndsWithTheWinnersNameAndWritesNoStatistics) {
    Start(With(Mode::VERSUS), kBlackLong, kRedShort);
    PlayToEnd();
    EXPECT_EQ(winner, Player::E_PLAYER::PLAYER1);
    LeaveMatch();
    EXPECT_EQ(banner, "<size=100>２Ｐの<color=#0000FFFF>勝利</color></size>");
    // In versus the win sound plays although the upper seat won, where a one-player match plays
    // the lose sound.
    EXPECT_EQ(h->audio.Count("win"), 1);
    EXPECT_EQ(h->world.activeSceneName(), "Result");
    EXPECT_EQ(VariableManager::instance()->resultData.m_eWinner, Player::E_PLAYER::PLAYER1);
    EXPECT_EQ(GameLog().PLAY_COUNT(), 0);
}

TEST_F(MatchEndTest, VersusDrawAfterBothChooseTheirLeads) {
    Start(With(Mode::VERSUS), kBlackShort, kRedShort);
    PlayToEnd();
    EXPECT_EQ(winner, Player::E_PLAYER::NUM);
    // Each seat has four cards and an empty deck: three choices and a last card that goes out
    // unasked, so 2 * 3 = 6 taps.
    EXPECT_EQ(leadTaps, 6);
}

TEST_F(MatchEndTest, TutorialEndsWithItsMessagesAndReturnsToTheMenuWritingNothing) {
    MatchRunner::Settings s = With(Mode::TUTORIAL);
    s.difficulty = Diff::NUM;
    Start(s, kBlackShort, kRedShort);
    // Has to be set before PlayToEnd, because an open note stops the play and the End phase would
    // not be reached.
    closeNotes = true;
    PlayToEnd();
    ASSERT_EQ(winner, Player::E_PLAYER::NUM);
    EXPECT_GE(notesClosed, 3) << "the first play, a Ready, the choice of a next lead";
    UI_TutorialMessage& message = *h->uis().m_UI_TutorialMessage;
    ASSERT_TRUE(h->RunUntil([&] { return message.IsActive(); }, 60 * 5));
    auto* text = message.gameObject().Find<engine::Text>("SafeArea/Text");
    // The match was a draw, and the tutorial shows its text for a lost match.
    EXPECT_EQ(text->text, "残念ながら負けてしまいましたね。");
    // Each tap turns one page and gets a frame to take effect; after the third the tutorial goes
    // to the menu and not to the result screen.
    for (int page = 0; page < 3; ++page) {
        engine::GameObject& object = message.gameObject();
        h->world.Tap(object.rect().WorldRect().center());
        h->Step();
    }
    ASSERT_TRUE(h->RunUntil([&] { return h->world.activeSceneName() != "Main"; }, 10));
    EXPECT_EQ(h->world.activeSceneName(), "Menu");
    EXPECT_EQ(GameLog().PLAY_COUNT(), 0);
}

TEST_F(MatchEndTest, ATapCutsTheBannerPauseShort) {
    Start(With(Mode::ONE_BATTLE), kBlackLong, kRedShort);
    PlayToEnd();
    ASSERT_TRUE(h->RunUntil([&] { return h->uis().m_UI_Winner->gameObject().activeSelf(); }, 120));
    const auto shown = h->world.frameCount();
    h->Step(30);
    h->TapAnywhere();
    ASSERT_TRUE(h->RunUntil([&] { return h->world.activeSceneName() != "Main"; }, 10));
    // The tap comes 30 frames after the banner, which leaves fewer than 10 for the scene to
    // change.
    EXPECT_LT(h->world.frameCount() - shown, 40u);
}

TEST_F(MatchEndTest, ControllersRunOneAfterAnotherEachOnce) {
    h = std::make_unique<MatchHarness>(With(Mode::ONE_BATTLE));
    std::vector<std::string> order;
    // Adds a name only when the controller changes. One that stays for many frames is listed once,
    // while one that came back later would be listed again and break the comparison below.
    auto note = [&] {
        if (GameController* gc = h->current())
            if (order.empty() || order.back() != gc->gameObject().name())
                order.push_back(gc->gameObject().name());
    };
    ASSERT_TRUE(h->RunUntil([&] {
        note();
        return order.size() == 2;
    }));
    h->DealAndChoose(false);
    // The lists go in after the deal and the choice, before the main controller plays with them.
    // My long deck means no prompt has to be answered on the way.
    h->SetDecks(kBlackLong, kRedShort);
    ASSERT_TRUE(h->RunUntil(
        [&] {
            // Noted before the test for GC_End, so that the last controller is in the list when
            // the wait stops.
            note();
            GameController* gc = h->current();
            return gc && gc->gameObject().name() == "GC_End";
        },
        60 * 120));
    h->TapAnywhere();
    EXPECT_EQ(order,
              (std::vector<std::string>{"GC_DecideOrder", "GC_Dealing", "GC_Main", "GC_Result", "GC_End"}));
    const GameInfo& info = h->info();
    ASSERT_EQ(info.GetGCNumber(), 5);
    // The loop leaves out the last controller, GC_End, which may still be active; the four before
    // it must have been switched off.
    for (int i = 0; i + 1 < info.GetGCNumber(); ++i)
        EXPECT_FALSE(info.GetGC(i)->gameObject().activeSelf()) << i;
}

TEST_F(MatchEndTest, TappingWithoutPauseDoesNotPutOffTheEnd) {
    // Nothing of mine ever fits; I tap a settled card of my hand in every
    // frame through the whole match. Once the computer's last card is out (on
    // the pile, after the Ready that put it out) the banner comes at once.
    Start(With(Mode::ONE_BATTLE), kBlackLong, Cards({"2H", "4H", "6H", "JH", "10H"}));
    // Frame at which the computer's hand was first seen to be all out; 0 means not yet.
    std::uint64_t allOut = 0;
    const bool ended = h->RunUntil(
        [&] {
            if (h->uis().m_UI_Winner->gameObject().activeSelf()) return true;
            GC_Main* m = h->main();
            if (!m) return false;
            // READY is left out because the last card may still be on its way to the pile in that
            // phase.
            if (!allOut && m->PHASE() != Phase::READY && m->IsAllOtherHandEnd(false))
                allOut = h->world.frameCount();
            for (int i = 0; i < 4; ++i)
                if (h->mySlot(i).eState == State::IDLE && h->mySlot(i).nStateCount == 1) {
                    h->TapMyCard(i);
                    break;
                }
            return false;
        },
        60 * 120);
    ASSERT_TRUE(ended) << "no winner banner while a player keeps tapping";
    // Without this frame the difference below would be counted from frame 0 and mean nothing.
    ASSERT_NE(allOut, 0u);
    EXPECT_LE(h->world.frameCount() - allOut, 5u);
    EXPECT_EQ(h->info().GetWinner(), Player::E_PLAYER::PLAYER1);
}

TEST_F(MatchEndTest, TheComputerIsToldOfEveryReadyAndItsChosenLeadGoesOut) {
    Start(With(Mode::ONE_BATTLE), kBlackLong, kRedShort);
    ScriptedAI& ai = h->Script();
    // Set before the stop that asks for it; the script is put in after Start, so its count of
    // Readies begins at 0.
    ai.nextLead = 2;
    // The first Ready came before the script; the next ones are told to it.
    ASSERT_TRUE(h->RunUntil([&] { return h->main()->PHASE() == Phase::READY; }, 10));
    // Read while the Ready has only begun, because the slot is used up by the time play resumes.
    const int card = h->otherSlot(2).nCardID;
    ASSERT_TRUE(h->RunUntil([&] { return h->main()->PHASE() == Phase::PLAY; }, 300));
    EXPECT_EQ(ai.readies, 1);
    EXPECT_EQ(h->info().GetTopOtherLead(), card) << "the slot the computer chose is the lead that goes out";
    EXPECT_EQ(h->otherSlot(2).eState, State::END);
    for (int i : {0, 1, 3})
        EXPECT_EQ(h->otherSlot(i).eState, State::IDLE);
    ai.nextLead = 0;
    ASSERT_TRUE(h->RunUntil([&] { return h->main()->PHASE() == Phase::READY; }, 10));
    ASSERT_TRUE(h->RunUntil([&] { return h->main()->PHASE() == Phase::PLAY; }, 300));
    EXPECT_EQ(ai.readies, 2);
}
