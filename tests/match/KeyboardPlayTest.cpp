// Keyboard play: each card key acts exactly as a tap on its card, the space
// bar as a tap on the other pile; the upper player's keys only in versus.
#include <gtest/gtest.h>

#include "engine/KeyInput.h"
#include "match/GameInfo.h"
#include "match/MatchHarness.h"

using namespace match_test;
using State = GC_Main::CardInfo::E_STATE;
using Mode = VariableManager::E_GAME_MODE;
using engine::Key;
using engine::KeyInput;

namespace {

std::unique_ptr<MatchHarness> StartAt(Mode mode) {
    MatchRunner::Settings s;
    s.mode = mode;
    s.difficulty =
        mode == Mode::VERSUS ? Defines::Game::E_DIFFICULTY::NUM : Defines::Game::E_DIFFICULTY::NORMAL;
    auto h = std::make_unique<MatchHarness>(s);
    // Right pile 4S, left pile 6H. Mine: 5S both, 7C left, KS neither, 3C
    // right. Upper: 3H right, the queens nothing.
    EXPECT_TRUE(
        h->StartPlay(Cards({"5S", "7C", "KS", "3C", "4S", "2S", "2C", "QS", "QC", "10S", "10C"}),
                     Cards({"3H", "QH", "QD", "2D", "6H", "2H", "10H", "10D", "8H", "8D"}),
                     mode != Mode::VERSUS ? MatchHarness::Upper::SCRIPT : MatchHarness::Upper::MATCH));
    h->Step();
    return h;
}

}  // namespace

TEST(KeyboardPlayTest, CardKeysAndTheSpaceBarAreTapsOnTheLowerPlayersCardsAndPiles) {
    auto h = StartAt(Mode::ONE_BATTLE);
    EXPECT_TRUE(KeyInput::Press(Key::S));  // 7C: only the left pile
    h->Step();
    EXPECT_EQ(h->mySlot(1).eState, State::USING);
    EXPECT_EQ(h->info().GetTopOtherLead(), Card("7C"));
    EXPECT_FALSE(h->main()->m_bPreferMyLead);

    // A moving card's key does nothing, as its disabled button would.
    EXPECT_TRUE(KeyInput::Press(Key::S));
    h->Step();
    EXPECT_EQ(h->audio.Count("card_put"), 1);

    // The space bar taps the pile that is not preferred.
    EXPECT_TRUE(KeyInput::Press(Key::Space));
    h->Step();
    EXPECT_TRUE(h->main()->m_bPreferMyLead);
    EXPECT_TRUE(h->frameShown(true));
    EXPECT_EQ(h->audio.Count("select"), 1);
    EXPECT_TRUE(KeyInput::Press(Key::A));  // 5S fits both: the preferred right pile
    h->Step();
    EXPECT_EQ(h->info().GetTopMyLead(), Card("5S"));

    // The upper player's keys are not the match's in a one-player match.
    EXPECT_FALSE(KeyInput::Press(Key::J));
}

TEST(KeyboardPlayTest, InVersusTheUpperPlayerHasFourKeysAndNoPileKey) {
    auto h = StartAt(Mode::VERSUS);
    EXPECT_TRUE(KeyInput::Press(Key::J));  // 3H onto the right pile
    EXPECT_TRUE(KeyInput::Press(Key::F));  // 3C would fit the same 4: mine is tested first
    h->Step();
    EXPECT_EQ(h->mySlot(3).eState, State::USING);
    EXPECT_EQ(h->otherSlot(0).eState, State::GOING);
    EXPECT_EQ(h->info().m_MyLeads, Cards({"4S", "3C"}));
    EXPECT_FALSE(KeyInput::Press(Key::Space));
}

TEST(KeyboardPlayTest, KeysBeforeThePlayAndAfterTheMatchSceneDoNothing) {
    {
        MatchRunner::Settings s;
        MatchHarness h(s);
        h.Step(5);  // dealing
        EXPECT_FALSE(KeyInput::Press(Key::A));
        h.DealAndChoose(false);
        h.Step();
        EXPECT_TRUE(KeyInput::Press(Key::A)) << "the play loop is there, its hands not yet dealt";
        h.Step();
        EXPECT_TRUE(h.RunUntilPhase(GC_Main::E_PHASE::PLAY));
    }
    EXPECT_FALSE(KeyInput::Press(Key::A)) << "the match's keys go with its scene";
}

// A note of the tutorial stops the play; a card key or the space bar turns its
// page as a tap would, and plays nothing while it does.
TEST(KeyboardPlayTest, AKeyTurnsTheTutorialNotesPagesWithoutPlaying) {
    MatchRunner::Settings s;
    s.mode = Mode::TUTORIAL;
    s.difficulty = Defines::Game::E_DIFFICULTY::NUM;
    MatchHarness h(s);
    ASSERT_TRUE(h.StartPlay(Cards({"5S", "KS", "QS", "10S", "4S", "2S", "QC", "10C"}),
                            Cards({"3H", "QH", "QD", "2D", "6H", "8H", "8D", "10H"}),
                            MatchHarness::Upper::SCRIPT));
    h.Step();
    ASSERT_TRUE(h.noteShown());
    const std::string first = h.noteText();
    EXPECT_TRUE(KeyInput::Press(Key::A));
    h.Step();
    ASSERT_TRUE(h.noteShown()) << "the first play's note has two pages";
    EXPECT_NE(h.noteText(), first);
    EXPECT_TRUE(KeyInput::Press(Key::Space));
    h.Step(5);
    EXPECT_EQ(h.mySlot(0).eState, State::IDLE) << "the key only turned the page";
    EXPECT_EQ(h.info().m_MyLeads, Cards({"4S"}));
    // Then the note on the 5S that fits both piles; closed by a key too.
    ASSERT_TRUE(h.RunUntil([&] { return h.noteShown(); }, 10));
    EXPECT_TRUE(KeyInput::Press(Key::F));
    h.Step();
    EXPECT_FALSE(h.noteShown());
    EXPECT_TRUE(KeyInput::Press(Key::A));  // now a play
    ASSERT_TRUE(h.RunUntil([&] { return h.mySlot(0).eState == State::USING; }, 5));
}
