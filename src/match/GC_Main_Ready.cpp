// The first hand, the stop step with its end test and next-lead choice, and
// the Ready that puts new leads on the piles.
#include <algorithm>
#include <utility>

#include "cards/ConstColor.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/GC_Main.h"
#include "match/GameInfo.h"
#include "match/UIs.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Hand.h"
#include "table/UI_MyInfo.h"
#include "table/UI_OtherInfo.h"
#include "table/UI_Ready.h"
#include "table/UI_ResetCards.h"
#include "table/UI_SelectNextLead.h"
#include "table/Utility.h"

namespace {
using State = GC_Main::CardInfo::E_STATE;
using SE = SoundIDs::E_SE2D;

constexpr double FIRST_HAND_DELAY = 0.5;
// These three add up to 2.0 seconds (0.4, 0.1 and 1.5) in SetNextLeads before the new leads are
// taken and start to move.
constexpr double READY_CALL_DELAY = 0.4;
constexpr double READY_BANNER_DELAY = 0.1;
constexpr double READY_BANNER_TIME = 1.5;

void PlaceAt(UI_Card& card, engine::Vector2 from, engine::Vector2 to, float t) {
    // Both move loops run one step past 1, so the clamp keeps the card from sliding beyond its
    // target. From x 100 to x 300, a t of 0.25 gives 150.
    t = std::clamp(t, 0.0f, 1.0f);
    Utility::SetUIAtScreenPoint(card.rectTransform(), from + (to - from) * t);
}

// A card that leaves a deck starts at the deck's size and grows to its own.
void ScaleFrom(UI_Card& card, float startScale, float t) {
    // A start scale of 0.6 gives 0.6 + 0.4 * 0.5 = 0.8 halfway; a start scale of 1, used for a
    // card from a hand slot, stays 1 all the way.
    const float s = startScale + (1.0f - startScale) * std::clamp(t, 0.0f, 1.0f);
    card.rectTransform().SetLocalScale({s, s, 1.0f});
}
}  // namespace

// Deals both hands slot by slot: a pair flies from the two decks at the same time, and the next
// pair starts when it has arrived. m_MyHand and m_OtherHand must be filled before, as their card
// ids are only shown here.
engine::Routine GC_Main::SetFirstHand() {
    co_await engine::WaitForSeconds(FIRST_HAND_DELAY);

    UI_Hand& hand = *m_UIs->m_UI_Hand;
    hand.gameObject().SetActive(true);
    hand.SetMyCardsSprite(GetCardIDs(m_MyHand));
    hand.SetOtherCardsSprite(GetCardIDs(m_OtherHand));
    hand.SetMyAllCards(UI_Card::FRONT);
    hand.SetOtherAllCards(UI_Card::FRONT);
    // No wait lies between showing the hand and hiding its cards, so no frame shows all of them
    // already lying in their slots.
    for (int i = 0; i < SpeedRule::MAX_CARDS_OF_HAND; ++i) {
        hand.GetMyUICard(i)->gameObject().SetActive(false);
        hand.GetOtherUICard(i)->gameObject().SetActive(false);
    }

    for (int i = 0; i < SpeedRule::MAX_CARDS_OF_HAND; ++i) {
        UI_Card& mine = *hand.GetMyUICard(i);
        UI_Card& other = *hand.GetOtherUICard(i);
        mine.gameObject().SetActive(true);
        other.gameObject().SetActive(true);
        // The decks count down 25, 24, 23, 22 as the pairs leave them.
        m_UIs->m_UI_MyInfo->SetCardNum(SpeedRule::MAX_CARDS_PER_PLAYER - 1 - i);
        m_UIs->m_UI_OtherInfo->SetCardNum(SpeedRule::MAX_CARDS_PER_PLAYER - 1 - i);
        PlaySE(SE::CARD_PICK);
        PlaySE(SE::CARD_PICK);
        // The break stands after the placing and before the wait. t reaches 1 at n ==
        // FIRST_HAND_MOVE_COUNT, and one more pass puts the cards on the slots' current points
        // before the next pair starts.
        for (int n = 0;; ++n) {
            const float t = static_cast<float>(n) / FIRST_HAND_MOVE_COUNT;
            PlaceAt(mine, DeckPoint(true), SlotPoint(true, i), t);
            PlaceAt(other, DeckPoint(false), SlotPoint(false, i), t);
            if (n > FIRST_HAND_MOVE_COUNT) break;
            co_await engine::NextFrame();
        }
    }
    SyncUI_DeckNumber();
}

// Ends the match when a hand is used up, else stays in this phase until SelectNextLead returns
// true, and then clears the taps and goes to READY.
void GC_Main::StopStep() {
    const bool myEnd = IsAllMyHandEnd(false);
    const bool otherEnd = IsAllOtherHandEnd(false);
    // Tested before the lead choice, so that a finished hand ends the match instead of being asked
    // for a card. Both hands finished in the same step make a draw.
    if (myEnd || otherEnd) {
        if (myEnd && otherEnd)
            m_GameInfo->SetWinner(Player::E_PLAYER::NUM);
        else if (myEnd)
            m_GameInfo->SetWinner(m_GameInfo->m_eMyPlayer);
        else
            m_GameInfo->SetWinner(m_GameInfo->GetOtherPlayerID());
        PHASE(E_PHASE::End);
        return;
    }
    if (!SelectNextLead()) return;
    m_nTapIndex = -1;
    m_nOtherTapIndex = -1;
    m_UIs->m_UI_SelectNextLead->gameObject().SetActive(false);
    PHASE(E_PHASE::READY);
}

bool GC_Main::SelectNextLeadMy() {
    return SelectNextLeadOf(true);
}

bool GC_Main::SelectNextLeadOther() {
    // The computer chooses during the Ready itself.
    if (!IsVersus()) return false;
    return SelectNextLeadOf(false);
}

// Returns true while this seat still has to choose. False means there is nothing to ask: the deck
// has a card, a slot is already chosen, or one card is left. The chosen slot waits in the index
// member until SetNextLeads takes its card.
bool GC_Main::SelectNextLeadOf(bool bMine) {
    Player& seat = bMine ? *MySeat() : *OtherSeat();
    int& chosen = bMine ? m_nSelectNextLeadIndex : m_nOtherSelectNextLeadIndex;
    const int tap = bMine ? m_nTapIndex : m_nOtherTapIndex;
    const Hand& hand = bMine ? m_MyHand : m_OtherHand;

    // The deck is only tested here; SetNextLeads draws from it. The test on chosen keeps a later
    // tap from replacing the choice.
    if (seat.GetTopCard(false) != -1 || chosen != -1) return false;

    // Slots in the states END, IDLE, END, END give left 1 and last 1, so slot 1 is chosen.
    int left = 0;
    int last = -1;
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        if (hand[static_cast<std::size_t>(i)].eState == State::END) continue;
        ++left;
        last = i;
    }
    // The last card is put out without asking.
    if (left == 1) {
        chosen = last;
        return false;
    }

    engine::GameObject& prompt = m_UIs->m_UI_SelectNextLead->gameObject();
    if (!prompt.activeSelf()) prompt.SetActive(true);
    // My used-up slots take no taps (their buttons stay disabled); the upper
    // hand's buttons are always live, so a tap on a used-up slot is not a choice.
    const bool valid = tap >= 0 && tap < SpeedRule::MAX_CARDS_OF_HAND &&
                       (bMine || hand[static_cast<std::size_t>(tap)].eState != State::END);
    if (!valid) return true;
    chosen = tap;
    HandCard(bMine, tap)->SetColor(ConstColor::Get(ConstColor::E_COLOR::WARNING_CARD), false);
    return false;
}

// Empties a hand slot and returns its card id. nIndex is changed when the fallback picks another
// slot, so that the caller starts the flight from the slot really used. When no slot can give a
// card, both nIndex and the result are -1.
int GC_Main::TakeLeadFromSlot(bool bMine, int& nIndex) {
    Hand& hand = bMine ? m_MyHand : m_OtherHand;
    if (nIndex < 0 || nIndex >= static_cast<int>(hand.size()) ||
        hand[static_cast<std::size_t>(nIndex)].nCardID == -1) {
        // Only a slot with a card can give a lead; fall back to the first one.
        engine::Log::Error(std::to_string(nIndex) + "は不正");
        nIndex = -1;
        for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
            if (hand[static_cast<std::size_t>(i)].eState == State::IDLE &&
                hand[static_cast<std::size_t>(i)].nCardID != -1) {
                nIndex = i;
                break;
            }
        }
        if (nIndex < 0) return -1;
    }
    CardInfo& ci = hand[static_cast<std::size_t>(nIndex)];
    if (bMine) MyInput(nIndex)->interactable = false;
    HandCard(bMine, nIndex)->SetAlpha(0.0f);
    const int lead = ci.nCardID;
    ci.nCardID = -1;
    ci.eState = State::END;
    ci.nStateCount = 0;
    return lead;
}

// Shows the banner, takes one lead for each seat from a hand slot or the deck, and flies both to
// the middle. The piles keep their old top cards until the flight is over.
engine::Routine GC_Main::SetNextLeads() {
    co_await engine::WaitForSeconds(READY_CALL_DELAY);
    PlaySE(SE::READY);
    co_await engine::WaitForSeconds(READY_BANNER_DELAY);
    m_UIs->m_UI_Ready->gameObject().SetActive(true);
    co_await engine::WaitForSeconds(READY_BANNER_TIME);
    m_UIs->m_UI_Ready->gameObject().SetActive(false);

    // Where each lead leaves from: a hand slot, or the deck (-1).
    int myLead = -1;
    int mySlot = -1;
    if (m_nSelectNextLeadIndex >= 0 && m_nSelectNextLeadIndex < SpeedRule::MAX_CARDS_OF_HAND) {
        // The choice is cleared as it is read, so that it is not used again at a later Ready.
        // mySlot is a copy that the fallback in TakeLeadFromSlot may change.
        mySlot = std::exchange(m_nSelectNextLeadIndex, -1);
        myLead = TakeLeadFromSlot(true, mySlot);
    } else {
        myLead = MySeat()->GetTopCard(true);
    }

    int otherLead = -1;
    int otherSlot = -1;
    if (OtherSeat()->GetTopCard(false) != -1) {
        otherLead = OtherSeat()->GetTopCard(true);
    } else {
        // Reached only with an empty deck. Versus mode uses the slot kept by SelectNextLeadOf;
        // otherwise the computer picks its slot now.
        otherSlot =
            IsVersus() ? std::exchange(m_nOtherSelectNextLeadIndex, -1) : OtherSeat()->AI_SelectNextLead();
        otherLead = TakeLeadFromSlot(false, otherSlot);
    }
    SyncUI_DeckNumber();

    UI_ResetCards& flying = *m_UIs->m_UI_ResetCards;
    flying.gameObject().SetActive(true);
    UI_Card& right = *flying.GetRightUICard();
    UI_Card& left = *flying.GetLeftUICard();
    right.SetSpriteNameByFrontCardID(myLead);
    right.SetState(UI_Card::FRONT);
    left.SetSpriteNameByFrontCardID(otherLead);
    left.SetState(UI_Card::FRONT);
    PlaySE(SE::CARD_PICK);
    PlaySE(SE::CARD_PICK);

    // The points are read every frame, so that a resize on the way still
    // lands the cards on the piles.
    auto startOf = [this](bool bMine, int slot) {
        return slot >= 0 ? SlotPoint(bMine, slot) : DeckPoint(bMine);
    };
    const float myScale = mySlot >= 0 ? 1.0f : m_UIs->m_UI_MyInfo->DeckScaleOf(right.rectTransform());
    const float otherScale = otherSlot >= 0 ? 1.0f : m_UIs->m_UI_OtherInfo->DeckScaleOf(left.rectTransform());
    // n is raised before t is computed, so the first frame already shows a step. With a count of
    // 10, t would run from 0.1 to 1.1 over 11 frames, the last two both on the pile.
    for (int n = 0; n <= READY_MOVE_COUNT;) {
        ++n;
        const float t = static_cast<float>(n) / READY_MOVE_COUNT;
        PlaceAt(right, startOf(true, mySlot), m_UIs->m_UI_CenterDecks->GetScreenPosition(true), t);
        PlaceAt(left, startOf(false, otherSlot), m_UIs->m_UI_CenterDecks->GetScreenPosition(false), t);
        ScaleFrom(right, myScale, t);
        ScaleFrom(left, otherScale, t);
        co_await engine::NextFrame();
    }

    // No wait lies between hiding the flying cards and updating the piles, so no frame shows the
    // middle without the new leads.
    flying.gameObject().SetActive(false);
    m_UIs->m_UI_CenterDecks->gameObject().SetActive(true);
    UpdateLeadCards(myLead, otherLead);
    SyncUI_Leads();
}
