/*
 * Runs the dealing show as one routine that spawns a pair of flying cards per step, then waits
 * until the last of them has destroyed itself. The children of the safe area are the shared state:
 * whatever is not one of three fixed names counts as a card in flight, for the waiting as well as
 * for the skip. m_bAnimation stays set from the start until the last card is gone or the show is
 * skipped.
 */
#include "table/UI_Dealing.h"

#include <cassert>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "sound/SE2DManager.h"
#include "table/UI_DealingCard.h"

engine::GameObject& UI_Dealing::SafeArea() const {
    engine::GameObject* safeArea = gameObject().Find("SafeArea");
    assert(safeArea && "the dealing widget lacks its SafeArea");
    return *safeArea;
}

// Copies are named by number, so they can't collide with these names; a further permanent child
// would have to be listed here, or the show would wait for it and a skip would destroy it.
bool UI_Dealing::IsFixedChild(const engine::GameObject& child) {
    return child.name() == "original" || child.name() == "right" || child.name() == "left";
}

bool UI_Dealing::HasFlyingCard() const {
    for (const auto& child : SafeArea().children())
        if (!child->IsDestroyed() && !IsFixedChild(*child)) return true;
    return false;
}

void UI_Dealing::StartAnimation() {
    // A second start during the show would deal a second set of cards over the first.
    if (m_bAnimation) {
        engine::Log::Error("アニメーションしている");
        return;
    }
    m_bAnimation = true;
    SetRight(false);
    SetLeft(false);
    StartRoutine("DealingAnimation", DealingAnimation());
}

void UI_Dealing::SkipAnimation() {
    // Stopped before the cards are cleared, so that no further pair is dealt afterwards. The
    // stopped routine no longer reaches its own reset of m_bAnimation, hence the reset at the end
    // of this method.
    StopRoutine("DealingAnimation");
    for (const auto& child : SafeArea().children())
        if (!IsFixedChild(*child)) engine::GameObject::Destroy(child.get());
    SetRight(true);
    SetLeft(true);
    m_bAnimation = false;
}

void UI_Dealing::SetRight(bool bActive) {
    SafeArea().Find("right")->SetActive(bActive);
}

void UI_Dealing::SetLeft(bool bActive) {
    SafeArea().Find("left")->SetActive(bActive);
}

void UI_Dealing::AppearDeck() {
    SetRight(true);
    SetLeft(true);
}

engine::Routine UI_Dealing::AppearDeckLater(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    AppearDeck();
}

void UI_Dealing::CreateCard(engine::Vector2 start, engine::Vector2 end, float fTime, bool bRedBack) {
    engine::GameObject& safeArea = SafeArea();
    engine::GameObject& copy = engine::GameObject::Instantiate(m_UI_DealingCard->gameObject(), &safeArea);
    copy.SetName(std::to_string(m_nCount));
    // Drawn above the cards dealt before it and above the decks.
    copy.SetAsLastSibling();
    // Placed before the flight starts, because the card takes its starting point from where it
    // stands.
    copy.rect().SetLocalPosition({start.x, start.y, 0.0f});
    auto* card = copy.GetComponent<UI_DealingCard>();
    card->m_vecEnd = end;
    card->m_fTime = fTime;
    // Opaque white replaces the card's default end colour, whose alpha of 0 would fade it out on
    // the way.
    card->m_EndColor = {1.0f, 1.0f, 1.0f, 1.0f};
    if (bRedBack) card->SetSprite("z02");
    copy.SetActive(true);
    card->StartAnimation();
    ++m_nCount;
}

// Pairs leave at about 0, 0.1 and so on up to 2.5 seconds; with a flight of 0.5 seconds the last
// pair lands at about 3.0, while the loop itself ends at about 2.6.
engine::Routine UI_Dealing::DealingAnimation() {
    for (int deal = 0; deal < DEAL_PAIRS; ++deal) {
        // One sound for each card of the pair.
        for (int card = 0; card < 2; ++card)
            if (auto* se = SE2DManager::instance()) se->Play(SoundIDs::E_SE2D::CARD_HANDOUT, 1.0f);
        CreateCard(RIGHT_START_POS, RIGHT_GOAL_POS, FLIGHT_TIME, true);
        CreateCard(LEFT_START_POS, LEFT_GOAL_POS, FLIGHT_TIME, false);
        // The decks appear when the first pair lands; a skip does not cancel this.
        if (deal == 0) StartRoutine("AppearDeck", AppearDeckLater(FLIGHT_TIME));
        co_await engine::WaitForSeconds(DEAL_INTERVAL);
    }
    // Covers the remaining flight time by looking at the cards themselves, not by a computed
    // delay.
    while (HasFlyingCard())
        co_await engine::NextFrame();
    m_bAnimation = false;
    co_await engine::NextFrame();
}
