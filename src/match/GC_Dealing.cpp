/*
 * Runs the dealing step as one routine: it resets both info panels, shuffles and splits the deck,
 * plays the dealing, waits for a colour, flies the side buttons to the decks, and only then writes
 * side and cards into the two players and calls GoNext. The click handlers talk to the routine
 * solely through m_eSelectSide, where NUM means that nothing is chosen yet. Both hands are fixed
 * before the animation, so the choice decides who gets which hand, not what is in it.
 */
#include "match/GC_Dealing.h"

#include <algorithm>

#include "cards/Trump.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "match/GameInfo.h"
#include "match/TutorialLog.h"
#include "match/UIs.h"
#include "screens/VariableManager.h"
#include "services/AnalyticsUtility.h"
#include "sound/SE2DManager.h"
#include "table/UI_Card.h"
#include "table/UI_Dealing.h"
#include "table/UI_MyInfo.h"
#include "table/UI_OtherInfo.h"
#include "table/UI_SelectSide.h"
#include "table/Utility.h"

void GC_Dealing::Start() {
    StartRoutine(Run());
}

void GC_Dealing::Choose(SpeedRule::E_SIDE eSide) {
    // The listeners are not removed after a choice, so this test is what keeps a later click from
    // changing the side while the routine is already acting on it. It also keeps the sound from
    // playing twice.
    if (m_eSelectSide != SpeedRule::E_SIDE::NUM) return;
    m_eSelectSide = eSide;
    SE2DManager::instance()->Play(SoundIDs::E_SE2D::DECIDE, 1.0f);
}

void GC_Dealing::ClickBlack() {
    Choose(SpeedRule::E_SIDE::BLACK);
}

void GC_Dealing::ClickRed() {
    Choose(SpeedRule::E_SIDE::RED);
}

std::vector<int> GC_Dealing::GetSideCards(SpeedRule::E_SIDE eSide) const {
    std::vector<int> cards;
    // A single pass keeps the deck order. The comparison is against RED only, so any other side
    // value yields the cards that are not red.
    for (int id : m_ShuffledCards)
        if (GameInfo::IsRedCard(id) == (eSide == SpeedRule::E_SIDE::RED)) cards.push_back(id);
    return cards;
}

void GC_Dealing::SetNames() {
    // A seat for which GetInfo returns null is skipped.
    for (Player::E_PLAYER seat : Player::GetAllPlayer())
        if (UI_InfoBase* info = m_UIs->GetInfo(m_GameInfo->AdjustGap(seat)))
            info->SetName(true, GetPlayerName(seat));
}

engine::Routine GC_Dealing::Run() {
    VariableManager& vm = *VariableManager::instance();
    UI_MyInfo& myInfo = *m_UIs->m_UI_MyInfo;
    UI_OtherInfo& otherInfo = *m_UIs->m_UI_OtherInfo;

    // The counts stay at zero through the dealing and the choice; the full number is set once the
    // players hold their cards.
    myInfo.SetCardNum(0);
    otherInfo.SetCardNum(0);
    myInfo.gameObject().SetActive(true);
    otherInfo.gameObject().SetActive(true);
    if (vm.m_eMode == VariableManager::E_GAME_MODE::VERSUS) {
        otherInfo.SetLevel(false, 0);
    } else if (vm.m_eMode == VariableManager::E_GAME_MODE::TUTORIAL &&
               vm.m_eDifficulty == Defines::Game::E_DIFFICULTY::NUM) {
        // The tutorial has no difficulty: the level of none, as the variable
        // manager gives it, without its error line.
        LogUnlessTutorial(Defines::Game::NameOf(vm.m_eDifficulty) + "無効");
        otherInfo.SetLevel(true, -1);
    } else {
        otherInfo.SetLevel(true, vm.GetDifficultyLevel(vm.m_eDifficulty));
    }
    SetNames();

    m_ShuffledCards = Trump::GetShuffledCards();
    m_BlackCards = GetSideCards(SpeedRule::E_SIDE::BLACK);
    m_RedCards = GetSideCards(SpeedRule::E_SIDE::RED);

    co_await DealingAnimation();

    UI_SelectSide& side = *m_UIs->m_UI_SelectSide;
    // Clearing before adding keeps one click from also running a handler left by an earlier run.
    // The new handlers capture this, so they must not be invoked after this controller is gone.
    side.GetClickBlackEvent().RemoveAllListeners();
    side.GetClickBlackEvent().AddListener([this] { ClickBlack(); });
    side.GetClickRedEvent().RemoveAllListeners();
    side.GetClickRedEvent().AddListener([this] { ClickRed(); });
    side.gameObject().SetActive(true);

    // Choose ends this wait by setting the side from a click; no time limit applies.
    co_await engine::WaitUntil([this] { return m_eSelectSide != SpeedRule::E_SIDE::NUM; });
    AnalyticsUtility::CustomEvent("GC_Dealing_Start", "side", SpeedRule::NameOf(m_eSelectSide));

    co_await GetDeckAnimation();
    // Hidden only after the flight, because the flying buttons are the panel's own.
    side.gameObject().SetActive(false);

    // Both seats must already be registered in m_GameInfo, as GC_DecideOrder does with SetPlayers,
    // since the returned pointers are dereferenced here.
    Player& mine = *m_GameInfo->GetPlayer(Player::E_PLAYER::DEALER);
    Player& other = *m_GameInfo->GetPlayer(Player::E_PLAYER::PLAYER1);
    const bool red = m_eSelectSide == SpeedRule::E_SIDE::RED;
    mine.m_eSide = red ? SpeedRule::E_SIDE::RED : SpeedRule::E_SIDE::BLACK;
    // Choosing red gives DEALER m_RedCards and PLAYER1 m_BlackCards; choosing black swaps the two.
    mine.m_DealtCards = red ? m_RedCards : m_BlackCards;
    other.m_eSide = red ? SpeedRule::E_SIDE::BLACK : SpeedRule::E_SIDE::RED;
    other.m_DealtCards = red ? m_BlackCards : m_RedCards;
    // The red side's deck shows the red back; the black side keeps the default.
    UI_Card* redDeck = red ? myInfo.GetDeck() : otherInfo.GetDeck();
    redDeck->SetSpriteName("", RED_BACK);
    redDeck->SetState(UI_Card::BACK);

    myInfo.SetCardNum(SpeedRule::MAX_CARDS_PER_PLAYER);
    otherInfo.SetCardNum(SpeedRule::MAX_CARDS_PER_PLAYER);
    co_await engine::WaitForSeconds(END_WAIT);
    GoNext();
}

engine::Routine GC_Dealing::DealingAnimation() {
    UI_Dealing& dealing = *m_UIs->m_UI_Dealing;
    dealing.gameObject().SetActive(true);
    dealing.StartAnimation();
    for (;;) {
        if (!dealing.IsAnimation()) {
            dealing.gameObject().SetActive(false);
            m_UIs->m_UI_MyInfo->SetNormalPosition();
            m_UIs->m_UI_OtherInfo->SetNormalPosition();
            co_return;
        }
        // A release only requests the skip. The loop still leaves through the IsAnimation test
        // above, so a skipped dealing hides its panel and sets the normal positions just like one
        // that ran to its end.
        if (engine::Input::primaryPointerReleased()) dealing.SkipAnimation();
        co_await engine::NextFrame();
    }
}

engine::Routine GC_Dealing::GetDeckAnimation() {
    UI_SelectSide& side = *m_UIs->m_UI_SelectSide;
    side.DeactiveInGetting();

    // Each button flies to its deck and shrinks to the deck's size. The deck
    // points are read every frame, so that a resize on the way still lands
    // them on the decks.
    const engine::Vector2 blackStart = side.GetBlackScreenPosition();
    const engine::Vector2 redStart = side.GetRedScreenPosition();
    const bool red = m_eSelectSide == SpeedRule::E_SIDE::RED;
    // My panel receives the button of the chosen colour, so with red chosen the black one flies to
    // the other panel. The cast gives the conditional a common type, as the two panels are of
    // different classes.
    UI_InfoBase& blackDeck = red ? static_cast<UI_InfoBase&>(*m_UIs->m_UI_OtherInfo) : *m_UIs->m_UI_MyInfo;
    UI_InfoBase& redDeck = red ? static_cast<UI_InfoBase&>(*m_UIs->m_UI_MyInfo) : *m_UIs->m_UI_OtherInfo;
    // Both factors are taken before place alters the buttons' local scale, and stay fixed for the
    // flight.
    const float blackScale = blackDeck.DeckScaleOf(side.GetBlackRectTrans());
    const float redScale = redDeck.DeckScaleOf(side.GetRedRectTrans());
    auto place = [](engine::RectTransform& button, engine::Vector2 from, engine::Vector2 to, float scale,
                    float t) {
        Utility::SetUIAtScreenPoint(button, from + (to - from) * t);
        // Runs from full size at t = 0 to the deck's size at t = 1: with a scale of 0.5, halfway
        // gives 0.75.
        const float s = 1.0f + (scale - 1.0f) * t;
        button.SetLocalScale({s, s, 1.0f});
    };

    const double t0 = engine::Time::time();
    for (;;) {
        const double e = engine::Time::time() - t0;
        const float t = std::clamp(static_cast<float>(e / DECK_FLIGHT_TIME), 0.0f, 1.0f);
        place(side.GetBlackRectTrans(), blackStart, blackDeck.GetDeckScreenPosition(), blackScale, t);
        place(side.GetRedRectTrans(), redStart, redDeck.GetDeckScreenPosition(), redScale, t);
        // Tested after placing, so the last pass has drawn the buttons exactly on the decks: at
        // 0.72 s the ratio is about 1.03, which the clamp turns into 1.
        if (e > DECK_FLIGHT_TIME) co_return;
        co_await engine::NextFrame();
    }
}
