// The pause of a match: the button, Escape and the platform's pause request
// hold the table where it is; 「再開」 lets it go on, 「メニューへ」 leaves it
// unrecorded; once the outcome is known there is no pause.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/KeyInput.h"
#include "engine/PauseRequest.h"
#include "match/GameInfo.h"
#include "match/MatchHarness.h"
#include "match/MatchPause.h"
#include "match/UIs.h"
#include "save/SD_GameLog.h"
#include "save/SaveDataManager.h"
#include "table/UI_Hand.h"
#include "table/UI_Winner.h"

using namespace match_test;
using State = GC_Main::CardInfo::E_STATE;
using engine::Key;

namespace {

class PauseTest : public ::testing::Test {
protected:
    // Right pile 4S, left pile 6H; my 5S fits both, the computer's 3H the right.
    void SetUp() override {
        MatchRunner::Settings s;
        s.difficulty = Defines::Game::E_DIFFICULTY::NORMAL;
        h = std::make_unique<MatchHarness>(s);
        ASSERT_TRUE(h->StartPlay(Cards({"5S", "KS", "QS", "10S", "4S", "2S", "QC", "10C"}),
                                 Cards({"3H", "QH", "QD", "2D", "6H", "8H", "8D", "10H"}),
                                 MatchHarness::Upper::SCRIPT));
        ai = h->scripted();
        pause = h->world.FindRoot(MatchPause::kObjectName)->GetComponent<MatchPause>();
        ASSERT_NE(pause, nullptr);
    }
    void Tap(engine::Button* button) { h->world.Tap(button->gameObject().rect().WorldRect().center()); }
    engine::Vector2 MyCardAt(int slot) const {
        return h->uis().m_UI_Hand->GetMyUICard(slot)->rectTransform().WorldRect().center();
    }

    std::unique_ptr<MatchHarness> h;
    ScriptedAI* ai = nullptr;
    MatchPause* pause = nullptr;
};

}  // namespace

TEST_F(PauseTest, ThePauseButtonHoldsTheMatchAndResumeLetsItGoOn) {
    h->Step(2);
    ASSERT_TRUE(pause->m_Widgets.pauseButton->gameObject().activeInHierarchy());
    h->TapMyCard(0);  // 5S on its way to the right pile
    h->Step(5);
    Tap(pause->m_Widgets.pauseButton);
    h->Step();
    ASSERT_TRUE(pause->IsPaused());
    EXPECT_TRUE(pause->m_Widgets.panel->activeInHierarchy());

    const float time = h->info().GetElapsedTime();
    const int asked = ai->selectHandCalls;
    const engine::Vector2 flying = MyCardAt(0);
    const int count = h->mySlot(0).nStateCount;
    ai->playNext = 0;
    EXPECT_TRUE(engine::KeyInput::Press(Key::S)) << "the card keys are the match's, and do nothing now";
    h->Step(300);
    EXPECT_FLOAT_EQ(h->info().GetElapsedTime(), time);
    EXPECT_EQ(ai->selectHandCalls, asked);
    EXPECT_EQ(h->mySlot(0).nStateCount, count);
    EXPECT_EQ(MyCardAt(0).y, flying.y);
    EXPECT_EQ(h->mySlot(1).eState, State::IDLE);
    EXPECT_TRUE(h->audio.paused);

    Tap(pause->m_Widgets.resumeButton);
    h->Step();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(h->audio.paused);
    EXPECT_FALSE(pause->m_Widgets.panel->activeInHierarchy());
    h->Step(2);
    EXPECT_GT(h->info().GetElapsedTime(), time);
    EXPECT_GT(ai->selectHandCalls, asked);
    EXPECT_GT(h->mySlot(0).nStateCount, count);
}

TEST_F(PauseTest, EscapeAndThePlatformsRequestPauseEscapeResumes) {
    EXPECT_TRUE(engine::KeyInput::Press(Key::Escape));
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(MatchPause::IsMatchPaused(h->world));
    EXPECT_TRUE(engine::KeyInput::Press(Key::Escape));
    h->Step();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(MatchPause::IsMatchPaused(h->world));

    engine::PauseRequest::Raise();  // the window lost the focus
    EXPECT_TRUE(pause->IsPaused());
    engine::PauseRequest::Raise();
    EXPECT_TRUE(pause->IsPaused()) << "a request only pauses";
    EXPECT_TRUE(engine::KeyInput::Press(Key::Back));
    h->Step();
    EXPECT_FALSE(pause->IsPaused());
}

TEST_F(PauseTest, BackToTheMenuLeavesTheMatchUnrecorded) {
    h->Step(60);
    EXPECT_TRUE(engine::KeyInput::Press(Key::Escape));
    h->Step();
    Tap(pause->m_Widgets.menuButton);
    ASSERT_TRUE(h->RunUntil([&] { return h->world.activeSceneName() == "Menu"; }, 5));
    EXPECT_EQ(SaveDataManager::instance()->GAME_LOG()->PLAY_COUNT(), 0);
    EXPECT_FALSE(h->audio.paused);
    EXPECT_FALSE(engine::KeyInput::Press(Key::Escape)) << "the match's keys went with its scene";
}

TEST_F(PauseTest, NoPauseOnceTheOutcomeIsKnown) {
    // The computer plays its 3H and every slot of mine is put out: end the
    // match quickly by making both seats' hands used up.
    for (auto* hand : {&h->main()->m_MyHand, &h->main()->m_OtherHand})
        for (auto& ci : *hand) {
            ci.nCardID = -1;
            ci.eState = State::END;
            ci.nStateCount = 0;
        }
    ASSERT_TRUE(h->RunUntil([&] { return h->uis().m_UI_Winner->gameObject().activeSelf(); }, 10));
    h->Step();
    EXPECT_FALSE(pause->m_Widgets.pauseButton->gameObject().activeInHierarchy());
    engine::PauseRequest::Raise();
    EXPECT_TRUE(engine::KeyInput::Press(Key::Escape));
    EXPECT_FALSE(pause->IsPaused());
}
