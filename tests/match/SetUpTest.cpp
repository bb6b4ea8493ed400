// The phases before play: seats and opponent, names, the dealing show and
// its skip, the colour choice and the split of the shuffled deck.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/AI_Hard.h"
#include "ai/AI_Random.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "match/GC_Dealing.h"
#include "match/GameInfo.h"
#include "match/MatchHarness.h"
#include "match/UIs.h"
#include "table/UI_Card.h"
#include "table/UI_Dealing.h"
#include "table/UI_MyInfo.h"
#include "table/UI_OtherInfo.h"
#include "table/UI_SelectSide.h"

using namespace match_test;
using Mode = VariableManager::E_GAME_MODE;
using Diff = Defines::Game::E_DIFFICULTY;

namespace {

// Fields not set here keep the defaults of Settings. Levels count from zero, so level 3 is shown
// as "Lv.4". Modes without a difficulty pass Diff::NUM.
MatchRunner::Settings With(Mode mode, Diff difficulty, int level = 0) {
    MatchRunner::Settings s;
    s.mode = mode;
    s.difficulty = difficulty;
    s.level = level;
    return s;
}

// The cast gives null while any other component is current, so the same call tells whether the
// dealing has begun. Check the result before using it.
GC_Dealing* Dealing(const MatchHarness& h) {
    return dynamic_cast<GC_Dealing*>(h.current());
}

// The path is relative to the widget's own object and must lead to an object with a Text; the
// result is dereferenced unchecked.
std::string TextAt(engine::Component* widget, const char* path) {
    return widget->gameObject().Find<engine::Text>(path)->text;
}

// Waits for the dealing show, skips it with a tap and stops with the colour choice on screen. Ten
// frames are ample, since the choice follows two frames after the tap. A failed ASSERT_TRUE leaves
// only this helper, which must return void for it to compile.
void RunToSideChoice(MatchHarness& h) {
    ASSERT_TRUE(h.RunUntil([&] { return Dealing(h) && h.uis().m_UI_Dealing->gameObject().activeSelf(); }));
    h.TapAnywhere();
    ASSERT_TRUE(h.RunUntil([&] { return h.uis().m_UI_SelectSide->gameObject().activeSelf(); }, 10));
}

engine::GameObject& SideButton(MatchHarness& h, bool red) {
    return *h.uis().m_UI_SelectSide->gameObject().Find(red ? UI_SelectSide::RED_PATH
                                                           : UI_SelectSide::BLACK_PATH);
}

}  // namespace

// Stops as soon as the dealing component exists, since the seats and the opponent must be in place
// by then.
TEST(SetUpTest, SeatsAreNumberedAndTheOpponentOfTheDifficultyIsAttachedWithItsLevel) {
    MatchHarness h(With(Mode::ONE_BATTLE, Diff::HARD, 3));
    ASSERT_TRUE(h.RunUntil([&] { return Dealing(h) != nullptr; }));
    Player& mine = h.seat(Player::E_PLAYER::DEALER);
    Player& other = h.seat(Player::E_PLAYER::PLAYER1);
    EXPECT_EQ(mine.gameObject().name(), "P0");
    EXPECT_EQ(other.gameObject().name(), "P1");
    EXPECT_TRUE(mine.m_bOperator);
    EXPECT_FALSE(other.m_bOperator);
    EXPECT_EQ(h.info().m_eMyPlayer, Player::E_PLAYER::DEALER);
    const auto* ai = other.gameObject().GetComponent<AI_Hard>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->DEFAULT_WAIT, 55);
    EXPECT_EQ(mine.gameObject().GetComponent<AI>(), nullptr);

    // The name and level texts are read only after one more frame, not in the frame in which the
    // dealing first appears.
    h.Step();
    EXPECT_EQ(TextAt(h.uis().m_UI_OtherInfo, "SafeArea/Base/Level"), "Lv.4");
    EXPECT_TRUE(h.uis().m_UI_OtherInfo->gameObject().Find("SafeArea/Base/Level")->activeSelf());
    EXPECT_EQ(TextAt(h.uis().m_UI_OtherInfo, "SafeArea/Base/Name"), "ＣＯＭ上級");
    EXPECT_EQ(TextAt(h.uis().m_UI_MyInfo, "SafeArea/Panel/Name"), "ユーザー");
}

// With two people at one table there is no AI on the upper seat, the level label is hidden and
// both names are numbers.
TEST(SetUpTest, VersusHasNoOpponentNoLevelAndNumberedNames) {
    MatchHarness h(With(Mode::VERSUS, Diff::NUM));
    ASSERT_TRUE(h.RunUntil([&] { return Dealing(h) != nullptr; }));
    h.Step();
    EXPECT_EQ(h.seat(Player::E_PLAYER::PLAYER1).gameObject().GetComponent<AI>(), nullptr);
    EXPECT_FALSE(h.uis().m_UI_OtherInfo->gameObject().Find("SafeArea/Base/Level")->activeSelf());
    EXPECT_EQ(TextAt(h.uis().m_UI_MyInfo, "SafeArea/Panel/Name"), "１Ｐ");
    EXPECT_EQ(TextAt(h.uis().m_UI_OtherInfo, "SafeArea/Base/Name"), "２Ｐ");
    // The upper deck count reads upside down for the player opposite.
    auto* count = h.uis().m_UI_OtherInfo->gameObject().Find("SafeArea/Base/Deck/Text");
    // Negating both axes turns the text by 180 degrees; negating only one would mirror the digits.
    EXPECT_EQ(count->rect().localScale().x, -1.0f);
    EXPECT_EQ(count->rect().localScale().y, -1.0f);
}

// Checks the upper seat twice: no AI after the deal, then AI_Random once play has reached the
// opponent. This pins the creation to the first consultation rather than to the set-up.
TEST(SetUpTest, TutorialOpponentIsTheRandomOneAttachedWhenFirstConsulted) {
    // Declared before the harness so that the lines logged while the harness is being built are
    // captured too.
    engine::LogCapture log;
    MatchHarness h(With(Mode::TUTORIAL, Diff::NUM));
    h.DealAndChoose(false);
    // No difficulty and no opponent of its own: expected in the tutorial, so
    // information lines, not errors.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "無効"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "NUM無効"));
    Player& other = h.seat(Player::E_PLAYER::PLAYER1);
    EXPECT_EQ(other.gameObject().GetComponent<AI>(), nullptr);
    ASSERT_TRUE(h.RunUntilPhase(GC_Main::E_PHASE::PLAY));
    // The opponent is not asked while a coaching note is up, so without closing it the frames
    // below would attach nothing.
    h.CloseNote();
    h.Step(2);
    EXPECT_NE(other.gameObject().GetComponent<AI_Random>(), nullptr);
    // A count of exactly one shows that the opponent is not created again by a later consultation.
    EXPECT_EQ(log.Count("AIがついてないので作成"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "AIがついてないので作成"));
    for (const engine::LogLine& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// Pins the order frame by frame: the tap's frame ends the animation, and only the next one hides
// the dealing and shows the colour choice.
TEST(SetUpTest, ATapSkipsTheDealingAndTheColourChoiceFollowsOnALaterFrame) {
    MatchHarness h(With(Mode::ONE_BATTLE, Diff::EASY));
    ASSERT_TRUE(h.RunUntil([&] { return Dealing(h) && h.uis().m_UI_Dealing->gameObject().activeSelf(); }));
    // Ten frames in, the show is far from its own end after more than 180 frames, so it is the tap
    // that stops it.
    h.Step(10);
    UI_Dealing& dealing = *h.uis().m_UI_Dealing;
    ASSERT_TRUE(dealing.IsAnimation());
    h.TapAnywhere();
    h.Step();
    EXPECT_FALSE(dealing.IsAnimation());
    EXPECT_FALSE(h.uis().m_UI_SelectSide->gameObject().activeSelf());
    h.Step();
    EXPECT_FALSE(dealing.gameObject().activeSelf());
    EXPECT_TRUE(h.uis().m_UI_SelectSide->gameObject().activeSelf());
}

// The untouched show is bounded on both sides: longer than 180 frames, which is 3 s at 60 frames a
// second, and done within 600, which is 10 s. The handout sound plays once for each of the 52
// cards.
TEST(SetUpTest, WithoutATapTheDealingRunsItsCourse) {
    MatchHarness h(With(Mode::ONE_BATTLE, Diff::EASY));
    ASSERT_TRUE(h.RunUntil([&] { return Dealing(h) && h.uis().m_UI_Dealing->gameObject().activeSelf(); }));
    const auto start = h.world.frameCount();
    ASSERT_TRUE(h.RunUntil([&] { return h.uis().m_UI_SelectSide->gameObject().activeSelf(); }, 600));
    EXPECT_GT(h.world.frameCount() - start, 180u) << "a little over three seconds";
    EXPECT_EQ(h.audio.Count("card_handout"), 52);
}

TEST(SetUpTest, OnlyTheFirstColourTapCounts) {
    MatchHarness h(With(Mode::ONE_BATTLE, Diff::EASY));
    RunToSideChoice(h);
    h.world.Tap(SideButton(h, true).rect().WorldRect().center());
    // A frame between the taps lets the first be handled before the second arrives.
    h.Step();
    h.world.Tap(SideButton(h, false).rect().WorldRect().center());
    h.Step();
    ASSERT_TRUE(h.RunUntil([&] { return h.main() != nullptr; }, 120));
    EXPECT_EQ(h.seat(Player::E_PLAYER::DEALER).m_eSide, SpeedRule::E_SIDE::RED);
    EXPECT_EQ(h.seat(Player::E_PLAYER::PLAYER1).m_eSide, SpeedRule::E_SIDE::BLACK);
    // One sound for two taps shows that the second was ignored, not merely overruled in the
    // result.
    EXPECT_EQ(h.audio.Count("decide"), 1);
}

// Runs once for each colour, so both ways of giving the halves to the seats are covered.
TEST(SetUpTest, EachSeatGetsItsColourInTheShuffledOrder) {
    for (bool red : {false, true}) {
        MatchHarness h(With(Mode::ONE_BATTLE, Diff::EASY), red ? 3 : 4);
        RunToSideChoice(h);
        // Copied before the tap, because Dealing(h) gives null once another component has taken
        // over.
        const std::vector<int> shuffled = Dealing(h)->m_ShuffledCards;
        h.world.Tap(SideButton(h, red).rect().WorldRect().center());
        ASSERT_TRUE(h.RunUntil([&] { return h.main() != nullptr; }, 120));

        const Player& mine = h.seat(Player::E_PLAYER::DEALER);
        const Player& other = h.seat(Player::E_PLAYER::PLAYER1);
        std::vector<int> reds, blacks;
        // Splits the shuffle without reordering it: for red, black, red the red seat gets the
        // first and third cards. Comparing whole vectors below therefore checks the order as well
        // as the colours.
        for (int id : shuffled)
            (GameInfo::IsRedCard(id) ? reds : blacks).push_back(id);
        EXPECT_EQ(mine.m_DealtCards, red ? reds : blacks);
        EXPECT_EQ(other.m_DealtCards, red ? blacks : reds);
        // Both decks together, once sorted, must read 0 to 51, so no card is lost or dealt twice.
        std::vector<int> all = mine.m_DealtCards;
        all.insert(all.end(), other.m_DealtCards.begin(), other.m_DealtCards.end());
        std::sort(all.begin(), all.end());
        for (int i = 0; i < 52; ++i)
            EXPECT_EQ(all[static_cast<std::size_t>(i)], i);

        // The red side's deck shows the red back; the other keeps the default.
        UI_Card* redDeck = (red ? h.uis().m_UI_MyInfo->GetDeck() : h.uis().m_UI_OtherInfo->GetDeck());
        UI_Card* blackDeck = (red ? h.uis().m_UI_OtherInfo->GetDeck() : h.uis().m_UI_MyInfo->GetDeck());
        EXPECT_EQ(redDeck->m_strBackSpriteName, "z02");
        EXPECT_EQ(redDeck->m_eState, UI_Card::BACK);
        EXPECT_EQ(blackDeck->m_strBackSpriteName, "z01");
        // The chosen colour's button flew to the lower deck.
        const engine::Vector2 button = SideButton(h, red).rect().position().xy();
        // The tap was on the lower player's choice, so the target is the lower deck for either
        // colour. Half a unit of tolerance absorbs float rounding.
        const engine::Vector2 deck = h.uis().m_UI_MyInfo->GetDeckScreenPosition();
        EXPECT_NEAR(button.x, deck.x, 0.5f);
        EXPECT_NEAR(button.y, deck.y, 0.5f);
    }
}

TEST(SetUpTest, FirstHandComesFromTheDecksInPairs) {
    MatchHarness h(With(Mode::ONE_BATTLE, Diff::EASY));
    h.DealAndChoose(false);
    // Both orders are copied before the match runs on, so the hands are compared with the decks as
    // they were dealt.
    const std::vector<int> mine = h.seat(Player::E_PLAYER::DEALER).m_DealtCards;
    const std::vector<int> other = h.seat(Player::E_PLAYER::PLAYER1).m_DealtCards;
    ASSERT_TRUE(h.RunUntilPhase(GC_Main::E_PHASE::Start, 5));
    // Slot i takes card i from the front of its own deck.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(h.mySlot(i).nCardID, mine[static_cast<std::size_t>(i)]);
        EXPECT_EQ(h.otherSlot(i).nCardID, other[static_cast<std::size_t>(i)]);
    }
    // From the frame after the hands are made: 0.5 s, then four pairs of 16 frames each.
    const auto start = h.world.frameCount() + 1;
    ASSERT_TRUE(h.RunUntilPhase(GC_Main::E_PHASE::READY, 200));
    // 30 frames for the half second plus 4 x 16 = 64 for the pairs, 94 in all. The comparison is
    // exact, so one frame more or less fails.
    EXPECT_EQ(h.world.frameCount() - start, 30u + 4u * 16u);
    EXPECT_EQ(h.audio.Count("card_pick"), 8);
    // 26 cards of one colour less the 4 in the hand leave 22.
    EXPECT_EQ(TextAt(h.uis().m_UI_MyInfo, "SafeArea/Panel/Deck/Text"), "22");
}
