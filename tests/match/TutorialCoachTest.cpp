// The tutorial's coaching notes: they come at the moments they describe, and
// while one is up the match stands still (the opponent is not asked, the play
// time does not grow, a tap does not play).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "match/GameInfo.h"
#include "match/MatchHarness.h"
#include "match/MatchPause.h"
#include "match/UIs.h"
#include "table/UI_Card.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Hand.h"
#include "table/UI_TutorialMessage.h"

using namespace match_test;
using State = GC_Main::CardInfo::E_STATE;
using Phase = GC_Main::E_PHASE;
using Note = TutorialCoach::E_NOTE;

namespace {

MatchRunner::Settings Tutorial() {
    MatchRunner::Settings s;
    s.mode = VariableManager::E_GAME_MODE::TUTORIAL;
    s.difficulty = Defines::Game::E_DIFFICULTY::NUM;
    return s;
}

// Closes notes for a few frames, until none comes up any more.
void CloseNotes(MatchHarness& h) {
    for (int quiet = 0; quiet < 3;) {
        if (h.noteShown()) {
            h.CloseNote();
            quiet = 0;
        } else {
            ++quiet;
        }
        h.Step();
    }
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

engine::Rect RectOf(const engine::GameObject& object) {
    return object.rect().WorldRect();
}

}  // namespace

namespace {
void ExpectNotesClearOfThePlay(int width, int height, engine::Rect safeArea);
}  // namespace

// A note that explains the piles and the player's own cards must leave them in
// sight, and stay clear of the pause button; the messages at the end of the
// tutorial still take the middle of the screen.
TEST(TutorialCoachTest, ANoteLeavesThePilesTheHandAndThePauseButtonInSight) {
    struct Shape {
        int width, height;
        engine::Rect safeArea;
    };
    // A 9:16 phone, a notched tall phone (safe area inside its insets), a
    // landscape screen and a small phone.
    const Shape shapes[] = {{1080, 1920, {0, 0, 1080, 1920}},
                            {1170, 2532, {0, 102, 1170, 2532 - 141 - 102}},
                            {2340, 1080, {0, 0, 2340, 1080}},
                            {360, 640, {0, 0, 360, 640}}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        ExpectNotesClearOfThePlay(shape.width, shape.height, shape.safeArea);
    }
}

namespace {

void ExpectNotesClearOfThePlay(int width, int height, engine::Rect safeArea) {
    MatchHarness h(Tutorial());
    h.world.SetScreen(width, height);
    h.world.SetSafeArea(safeArea);
    h.Step();
    ASSERT_TRUE(h.StartPlay(Cards({"5S", "KS", "QS", "10S", "4S", "2S", "QC", "10C"}),
                            Cards({"3H", "QH", "QD", "2D", "6H", "8H", "8D", "10H"}),
                            MatchHarness::Upper::SCRIPT));
    const MatchPause* pause = h.world.FindRoot(MatchPause::kObjectName)->GetComponent<MatchPause>();
    ASSERT_NE(pause, nullptr);
    const engine::GameObject& message = h.uis().m_UI_TutorialMessage->gameObject();
    const engine::Rect screen = safeArea;

    int notes = 0;
    ASSERT_TRUE(h.RunUntil(
        [&] {
            if (!h.noteShown()) return false;
            ++notes;
            const engine::Rect box = RectOf(*message.Find("SafeArea/Box"));
            const std::string page = h.noteText();
            EXPECT_TRUE(Inside(box, screen)) << page;
            EXPECT_TRUE(Inside(RectOf(*message.Find("SafeArea/Text")), box)) << page;
            EXPECT_TRUE(Inside(RectOf(*message.Find("SafeArea/Hint")), box)) << page;
            EXPECT_FALSE(Overlap(box, RectOf(h.uis().m_UI_CenterDecks->GetLeftUICard()->gameObject())))
                << page;
            EXPECT_FALSE(Overlap(box, RectOf(h.uis().m_UI_CenterDecks->GetRightUICard()->gameObject())))
                << page;
            for (int slot = 0; slot < 4; ++slot)
                EXPECT_FALSE(Overlap(box, RectOf(h.uis().m_UI_Hand->GetMyUICard(slot)->gameObject())))
                    << page;
            EXPECT_FALSE(Overlap(box, RectOf(pause->m_Widgets.pauseButton->gameObject()))) << page;
            h.CloseNote();
            return h.main()->m_Coach.WasShown(Note::BOTH_PILES);
        },
        600));
    EXPECT_GE(notes, 3) << "the first play's two pages and the note on a card that fits both piles";

    // The closing messages are placed as the scene built them, in the middle.
    h.uis().m_UI_TutorialMessage->AddText("おわり");
    h.uis().m_UI_TutorialMessage->Show();
    const engine::Rect box = RectOf(*message.Find("SafeArea/Box"));
    const engine::Vector2 middle = screen.center();
    EXPECT_LT(std::abs(box.center().y - middle.y), 1.0f);
    EXPECT_GT(box.height, RectOf(*message.Find("SafeArea/Text")).height);
}

}  // namespace

TEST(TutorialCoachTest, WhileANoteIsUpTheOpponentWaitsAndNothingMoves) {
    MatchHarness h(Tutorial());
    // Right pile 4S, left pile 6H; my 5S fits both, the KS neither.
    ASSERT_TRUE(h.StartPlay(Cards({"5S", "KS", "QS", "10S", "4S", "2S", "QC", "10C"}),
                            Cards({"3H", "QH", "QD", "2D", "6H", "8H", "8D", "10H"}),
                            MatchHarness::Upper::SCRIPT));
    ScriptedAI& ai = *h.scripted();
    h.Step();
    ASSERT_TRUE(h.noteShown());
    EXPECT_TRUE(h.main()->m_Coach.WasShown(Note::FIRST_PLAY));
    EXPECT_NE(h.noteText().find("ひとつとなり"), std::string::npos) << h.noteText();

    ai.playNext = 0;  // would play the 3H at once if it were asked
    h.TapMyCard(0);
    h.Step(120);
    EXPECT_TRUE(h.noteShown());
    EXPECT_EQ(ai.selectHandCalls, 0);
    EXPECT_FLOAT_EQ(h.info().GetElapsedTime(), 0.0f);
    EXPECT_EQ(h.mySlot(0).eState, State::IDLE);
    EXPECT_EQ(h.info().m_MyLeads, Cards({"4S"}));

    CloseNotes(h);
    EXPECT_TRUE(h.main()->m_Coach.WasShown(Note::BOTH_PILES)) << "the 5S fits both piles";
    EXPECT_GT(ai.selectHandCalls, 0);
    EXPECT_EQ(h.otherSlot(0).eState, State::USING) << "asked again once the notes are closed";

    // A card that does not fit comes back with a note of its own.
    h.TapMyCard(1);
    ASSERT_TRUE(h.RunUntil([&] { return h.noteShown(); }, 60));
    EXPECT_TRUE(h.main()->m_Coach.WasShown(Note::REFUSED));
    EXPECT_EQ(h.mySlot(1).eState, State::RETURNING);
}

TEST(TutorialCoachTest, ASecondReadyIsExplainedBeforeTheLeadsFly) {
    MatchHarness h(Tutorial());
    // Nothing ever fits: every stop goes straight on to the next Ready.
    ASSERT_TRUE(h.StartPlay(Cards({"2S", "4S", "6S", "8S", "10S", "QS", "2C", "4C"}),
                            Cards({"2H", "4H", "6H", "8H", "10H", "QH", "2D", "4D"}),
                            MatchHarness::Upper::SCRIPT));
    EXPECT_FALSE(h.main()->m_Coach.WasShown(Note::READY)) << "the first Ready only opens the match";
    // The first play's note (two pages), then nobody can play: the next Ready.
    ASSERT_TRUE(h.RunUntil(
        [&] {
            if (h.main()->m_Coach.WasShown(Note::READY)) return true;
            if (h.noteShown()) h.CloseNote();
            return false;
        },
        120));
    ASSERT_TRUE(h.noteShown());
    EXPECT_NE(h.noteText().find("Ready"), std::string::npos) << h.noteText();
    EXPECT_EQ(h.main()->PHASE(), Phase::READY);
    EXPECT_TRUE(h.main()->m_Coach.WasShown(Note::READY));
    const std::size_t piles = h.info().m_MyLeads.size();
    h.Step(200);
    EXPECT_EQ(h.info().m_MyLeads.size(), piles) << "the Ready waits for the note";
    CloseNotes(h);
    ASSERT_TRUE(h.RunUntil([&] { return h.info().m_MyLeads.size() == piles + 1; }, 200));
}
