/*
 * Runs a two-seat card match as one routine that makes one pass of its loop per frame and acts on
 * the current phase. Taps and drops on hand cards just leave a slot index and a pile direction
 * behind, which the next step reads and clears. PlayStep first works out which cards fit, then
 * PlaySlot puts a chosen card on a pile or sends it on a refused trip, and UpdateSlots moves the
 * slots on through their states. The rules run ahead of the screen: a pile's list takes a card
 * when it is played, its widget shows it when it lands. Initialize has to come before the loop,
 * since it deals the slots, looks up the widgets and wires the events.
 */
#include "match/GC_Main.h"

#include <algorithm>
#include <utility>

#include "cards/ConstColor.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "foundation/EX_float.h"
#include "foundation/EnumName.h"
#include "match/GameInfo.h"
#include "match/MatchKeys.h"
#include "match/UIs.h"
#include "save/SaveDataManager.h"
#include "screens/VariableManager.h"
#include "sound/SE2DManager.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Hand.h"
#include "table/UI_MyInfo.h"
#include "table/UI_OtherInfo.h"
#include "table/UI_TutorialMessage.h"
#include "table/Utility.h"

namespace {
using State = GC_Main::CardInfo::E_STATE;
using Pos = SpeedRule::E_ATTACHABLE_POSITION;
using Dir = SpeedRule::E_DIRECTION;
using SE = SoundIDs::E_SE2D;

// Rejects -1, the value of an unset tap, as well as anything past the last slot.
bool IsSlotIndex(int nIndex) {
    return nIndex >= 0 && nIndex < SpeedRule::MAX_CARDS_OF_HAND;
}
}  // namespace

// The names are looked up by position, so this list has to keep the order of the enum; the same
// holds for the phases below.
std::string GC_Main::CardInfo::NameOf(E_STATE eState) {
    return EnumName(static_cast<int>(eState), {"IDLE", "USING", "GOING", "RETURNING", "EMPTY", "END", "NUM"});
}

std::string GC_Main::NameOf(E_PHASE ePhase) {
    return EnumName(static_cast<int>(ePhase), {"Start", "READY", "PLAY", "STOP", "End", "NUM"});
}

bool GC_Main::IsVersus() const {
    return VariableManager::instance()->m_eMode == VariableManager::E_GAME_MODE::VERSUS;
}

bool GC_Main::IsTutorial() const {
    return VariableManager::instance()->m_eMode == VariableManager::E_GAME_MODE::TUTORIAL;
}

// Scales a flight time by the user's card speed: 25 frames stay 25 at multiplier 1.0 and come to
// about 20 at 0.8. The handicap indexes a table of three entries, so it has to be the clamped
// value.
int GC_Main::ScaledByHandicap(int nFrames) const {
    int handicap = SaveDataManager::instance()->USER()->GetClampedHandicap();
    return EX_float::RoundOut4In5(static_cast<float>(nFrames) *
                                  MULTIPLIER_BY_HANDICAP[static_cast<std::size_t>(handicap)]);
}

Player* GC_Main::MySeat() const {
    return m_GameInfo->GetMyPlayer();
}

Player* GC_Main::OtherSeat() const {
    return m_GameInfo->GetOtherPlayer();
}

void GC_Main::PlaySE(SoundIDs::E_SE2D eID) {
    SE2DManager::instance()->Play(eID, 1.0f);
}

// ---------------------------------------------------------------- the routine

void GC_Main::Start() {
    StartRoutine(Run());
}

engine::Routine GC_Main::Run() {
    Initialize();
    co_await engine::NextFrame();
    for (;;) {
        // While a coaching note is up the match stands still, and a tap made
        // before it came up is not kept for afterwards.
        if (m_Coach.Step(*this)) {
            m_nTapIndex = -1;
            m_nOtherTapIndex = -1;
            co_await engine::NextFrame();
            continue;
        }
        switch (m_ePhase) {
            case E_PHASE::Start:
                // The loop waits here until the dealing routine has finished, so neither the coach
                // nor another phase gets a step in between.
                co_await SetFirstHand();
                PHASE(E_PHASE::READY);
                break;
            case E_PHASE::READY:
                co_await SetNextLeads();
                // The idle clock starts from zero once the leads are out, so the time spent laying
                // them does not count towards the warning.
                ResetNoOperation();
                if (!IsVersus()) OtherSeat()->AI_NoticeReady();
                PHASE(E_PHASE::PLAY);
                break;
            case E_PHASE::PLAY:
                PlayStep();
                break;
            case E_PHASE::STOP:
                StopStep();
                break;
            case E_PHASE::End:
                // PHASE set the mark on entering End and FIRST clears it, so GoNext is called
                // once; co_return then ends the routine.
                if (FIRST()) GoNext();
                co_return;
            default:
                engine::Log::Error(NameOf(m_ePhase) + "は不正");
                break;
        }
        co_await engine::NextFrame();
    }
}

void GC_Main::Initialize() {
    // The piles and the used cards only grow, up to every card of both decks:
    // with room for all of them, play never allocates.
    const std::size_t allCards = SpeedRule::PLAYER_NUM * SpeedRule::MAX_CARDS_PER_PLAYER;
    m_GameInfo->m_MyLeads.reserve(allCards);
    m_GameInfo->m_OtherLeads.reserve(allCards);
    // Room for whichever is larger, the cards really dealt to the seat or the maximum per player.
    for (Player* seat : {MySeat(), OtherSeat()})
        seat->m_UsedCardsList.reserve(std::max(seat->m_DealtCards.size(), allCards / SpeedRule::PLAYER_NUM));
    // Each slot draws its own card from its seat's deck. The count starts at 0, so the first
    // UpdateSlots pass settles the slot and, for my hand, enables its button.
    for (std::size_t i = 0; i < m_MyHand.size(); ++i) {
        m_MyHand[i] = CardInfo{};
        m_MyHand[i].nCardID = MySeat()->GetTopCard(true);
        m_MyHand[i].eState = State::IDLE;
        m_OtherHand[i] = CardInfo{};
        m_OtherHand[i].nCardID = OtherSeat()->GetTopCard(true);
        m_OtherHand[i].eState = State::IDLE;
    }

    UI_Hand& hand = *m_UIs->m_UI_Hand;
    for (int i = 0; i < SpeedRule::MAX_CARDS_OF_HAND; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        m_myCards[slot] = hand.GetMyUICard(i);
        m_otherCards[slot] = hand.GetOtherUICard(i);
        m_myInputs[slot] = hand.GetMyInput(i);
    }
    // Clearing first keeps a single listener per event; a leftover one would handle the same tap a
    // second time.
    hand.m_MyHandEvent.RemoveAllListeners();
    hand.m_MyHandEvent.AddListener([this](int i) { ClickMyHand(i); });
    hand.m_MyHandDropEvent.RemoveAllListeners();
    hand.m_MyHandDropEvent.AddListener([this](int i, engine::Vector2 p) { DropMyHand(i, p); });

    UI_CenterDecks& piles = *m_UIs->m_UI_CenterDecks;
    if (IsVersus()) {
        piles.DontInteract();
        hand.m_OtherHandEvent.RemoveAllListeners();
        hand.m_OtherHandEvent.AddListener([this](int i) { ClickOtherHand(i); });
        hand.m_OtherHandDropEvent.RemoveAllListeners();
        hand.m_OtherHandDropEvent.AddListener([this](int i, engine::Vector2 p) { DropOtherHand(i, p); });
    } else {
        piles.SetFrame(m_bPreferMyLead);
        piles.GetRightButton()->onClick.RemoveAllListeners();
        piles.GetRightButton()->onClick.AddListener([this] { ClickSwitchRight(); });
        piles.GetLeftButton()->onClick.RemoveAllListeners();
        piles.GetLeftButton()->onClick.AddListener([this] { ClickSwitchLeft(); });
    }
    m_Coach.m_bEnabled = IsTutorial();
    // The id doubles as a flag: a negative one means not registered, so a repeated call adds no
    // second listener.
    if (m_nKeyListener < 0)
        m_nKeyListener = engine::KeyInput::AddListener([this](engine::Key key) { return OnKey(key); });
    PHASE(E_PHASE::Start);
}

// The key listener holds a pointer to this controller, so it has to be gone before the object is.
// Resetting the id makes a second call harmless.
void GC_Main::OnDestroy() {
    if (m_nKeyListener >= 0) engine::KeyInput::RemoveListener(m_nKeyListener);
    m_nKeyListener = -1;
}

// The result says whether the key belongs to the match, not whether it did anything: a card key
// pressed while paused still returns true. The other seat's keys count in versus mode only, the
// pile key outside it only.
bool GC_Main::OnKey(engine::Key key) {
    const int mine = MatchKeys::SlotOf(MatchKeys::MY_CARDS, key);
    const int theirs = IsVersus() ? MatchKeys::SlotOf(MatchKeys::OTHER_CARDS, key) : -1;
    const bool pile = !IsVersus() && key == MatchKeys::SWITCH_PILE;
    if (mine < 0 && theirs < 0 && !pile) return false;
    // Only while the match is on the table, and as a tap: a key reaches no
    // card under a message and no button that would not take a tap.
    if (!isActiveAndEnabled() || gameObject().pausedInHierarchy()) return true;
    // A tap anywhere turns a message's page; so does a key, so that a player
    // at the keyboard is not held up by a note.
    if (UI_TutorialMessage& message = *m_UIs->m_UI_TutorialMessage; message.IsActive()) {
        message.ClickMe();
        return true;
    }
    auto takesTap = [](const engine::Button* b) { return b && b->AcceptsPointer(); };
    UI_Hand& hand = *m_UIs->m_UI_Hand;
    if (mine >= 0 && takesTap(hand.GetMyInput(mine))) hand.ClickCard(mine);
    if (theirs >= 0 && takesTap(hand.GetOtherInput(theirs))) hand.ClickOtherCard(theirs);
    if (pile) {
        UI_CenterDecks& piles = *m_UIs->m_UI_CenterDecks;
        // Picks the button of the pile that is not preferred now, so pressing the key repeatedly
        // goes back and forth between the two.
        engine::Button* target = m_bPreferMyLead ? piles.GetLeftButton() : piles.GetRightButton();
        if (takesTap(target)) target->onClick.Invoke();
    }
    return true;
}

// ---------------------------------------------------------------- taps

void GC_Main::ClickMyHand(int nIndex) {
    if (gameObject().pausedInHierarchy()) return;
    // During STOP a tap counts only when my deck is empty (-1), because then the next lead has to
    // come out of the hand.
    if (m_ePhase == E_PHASE::PLAY || (m_ePhase == E_PHASE::STOP && MySeat()->GetTopCard(false) == -1)) {
        m_nTapIndex = nIndex;
        // A plain tap names no pile. Resetting this also drops the pile of an earlier drop that
        // this tap replaces.
        m_eTapDirection = Dir::NUM;
    }
}

void GC_Main::ClickOtherHand(int nIndex) {
    if (gameObject().pausedInHierarchy()) return;
    if (m_ePhase == E_PHASE::PLAY || (m_ePhase == E_PHASE::STOP && OtherSeat()->GetTopCard(false) == -1)) {
        m_nOtherTapIndex = nIndex;
        m_eOtherTapDirection = Dir::NUM;
    }
}

// A drop is taken as a tap would be, and only from a slot that takes taps
// now (my slots' buttons are enabled only while their card is settled).
void GC_Main::DropMyHand(int nIndex, engine::Vector2 point) {
    engine::Button* input = MyInput(nIndex);
    if (!input || !input->interactable) return;
    ClickMyHand(nIndex);
    // Has to follow ClickMyHand, which resets the direction. Outside PLAY the pile is not
    // recorded, so a drop during STOP is just a choice of slot.
    if (m_nTapIndex == nIndex && m_ePhase == E_PHASE::PLAY) m_eTapDirection = PileAt(point);
}

void GC_Main::DropOtherHand(int nIndex, engine::Vector2 point) {
    // The other seat's buttons are not consulted here; UpdateOtherHand checks that the slot is
    // IDLE and holds a card before it plays it.
    if (!IsSlotIndex(nIndex)) return;
    ClickOtherHand(nIndex);
    if (m_nOtherTapIndex == nIndex && m_ePhase == E_PHASE::PLAY) m_eOtherTapDirection = PileAt(point);
}

SpeedRule::E_DIRECTION GC_Main::PileAt(engine::Vector2 point) const {
    const UI_CenterDecks& piles = *m_UIs->m_UI_CenterDecks;
    // The right pile is tested first, so a point covered by both goes to the right.
    if (piles.GetRightUICard()->rectTransform().WorldRect().Contains(point)) return Dir::RIGHT;
    if (piles.GetLeftUICard()->rectTransform().WorldRect().Contains(point)) return Dir::LEFT;
    return Dir::NUM;
}

void GC_Main::ClickSwitchLeft() {
    // Tapping the pile that is already preferred does nothing, not even a sound.
    if (!m_bPreferMyLead || gameObject().pausedInHierarchy()) return;
    m_bPreferMyLead = false;
    m_UIs->m_UI_CenterDecks->SetFrame(false);
    PlaySE(SE::SELECT);
}

void GC_Main::ClickSwitchRight() {
    if (m_bPreferMyLead || gameObject().pausedInHierarchy()) return;
    m_bPreferMyLead = true;
    m_UIs->m_UI_CenterDecks->SetFrame(true);
    PlaySE(SE::SELECT);
}

// ---------------------------------------------------------------- queries

std::vector<int> GC_Main::GetCardIDs(const Hand& hand) {
    std::vector<int> ids;
    // Slots without a card are kept as -1, so a position in the result is also the slot index.
    for (const CardInfo& ci : hand)
        ids.push_back(ci.nCardID);
    return ids;
}

SpeedRule::E_DIRECTION GC_Main::GetMyDirection(const CardInfo& ci) const {
    switch (ci.eAttachablePos) {
        case Pos::RIGHT:
            return Dir::RIGHT;
        case Pos::LEFT:
            return Dir::LEFT;
        case Pos::NONE:
        case Pos::BOTH:
            return m_bPreferMyLead ? Dir::RIGHT : Dir::LEFT;
        default:
            engine::Log::Error("無効");
            engine::Log::Error("ここにきてはいけない");
            return Dir::NUM;
    }
}

SpeedRule::E_DIRECTION GC_Main::GetOtherDirection(const CardInfo& ci) const {
    switch (ci.eAttachablePos) {
        case Pos::RIGHT:
            return Dir::RIGHT;
        case Pos::LEFT:
            return Dir::LEFT;
        case Pos::NONE:
        case Pos::BOTH:
            // The flag reads the other way round from mine: true means the left pile. Against the
            // computer the flag is not used and the pile is drawn at random.
            if (IsVersus()) return m_bPreferOtherLead ? Dir::LEFT : Dir::RIGHT;
            return engine::Random::Range(0, 2) == 0 ? Dir::RIGHT : Dir::LEFT;
        default:
            engine::Log::Error("無効");
            engine::Log::Error("ここにきてはいけない");
            return Dir::NUM;
    }
}

bool GC_Main::UpdateAttachableList() {
    bool any = false;
    // What fits on each pile is worked out once and reused for both hands.
    const SpeedRule::Fits right = SpeedRule::FitsOn(m_GameInfo->GetTopMyLead());
    const SpeedRule::Fits left = SpeedRule::FitsOn(m_GameInfo->GetTopOtherLead());
    for (Hand* hand : {&m_MyHand, &m_OtherHand}) {
        // The state of a slot is not looked at, so a refill still flying in already counts as a
        // possible play and keeps the match from stopping.
        for (CardInfo& ci : *hand) {
            if (ci.nCardID == -1) continue;
            ci.eAttachablePos = GameInfo::AttachablePosOn(right, left, ci.nCardID);
            if (ci.eAttachablePos != Pos::NONE) any = true;
        }
    }
    return any;
}

// True means the slot should be passed over. The hand checks below skip such a slot after logging
// it, so it cannot hold up the match.
bool GC_Main::IsStateOutOfRange(CardInfo::E_STATE eState) {
    if (eState >= State::IDLE && eState <= State::END) return false;
    engine::Log::Error(CardInfo::NameOf(eState) + "は無効");
    return true;
}

bool GC_Main::IsAllIding(const Hand& hand) {
    for (const CardInfo& ci : hand) {
        if (IsStateOutOfRange(ci.eState)) continue;
        if (ci.eState == State::END) continue;
        // A card that has just arrived has count 0 and is not at rest yet; it needs one more
        // UpdateSlots pass to reach 1.
        if (ci.eState == State::IDLE && ci.nStateCount != 0) continue;
        return false;
    }
    return true;
}

bool GC_Main::IsAllEnd(const Hand& hand, bool bPermitUsing) {
    for (const CardInfo& ci : hand) {
        if (IsStateOutOfRange(ci.eState)) continue;
        if (ci.eState == State::END) continue;
        // With bPermitUsing a card on its way to a pile counts as gone: three END slots and one
        // USING make the hand finished before that last card lands.
        if (bPermitUsing && ci.eState == State::USING) continue;
        return false;
    }
    return true;
}

void GC_Main::ResetNoOperation() {
    m_bEnableNoOperationWarning = true;
    m_fNoOperationTime = 0.0f;
}

void GC_Main::ResetHandColor() {
    // White takes back the tint that the no-play warning puts on cards.
    for (bool mine : {true, false})
        for (int i = 0; i < SpeedRule::MAX_CARDS_OF_HAND; ++i)
            if (UI_Card* card = HandCard(mine, i)) card->SetColor(engine::Color::White(), false);
}

void GC_Main::UpdateLeadCards(int nMyLeadCardID, int nOtherLeadCardID) {
    // -1 leaves a pile as it is, so one call can add to either pile or to both.
    if (nOtherLeadCardID != -1) m_GameInfo->m_OtherLeads.push_back(nOtherLeadCardID);
    if (nMyLeadCardID != -1) m_GameInfo->m_MyLeads.push_back(nMyLeadCardID);
}

void GC_Main::SyncUI_DeckNumber() {
    SetUI_MyDeckNumber();
    SetUI_OtherDeckNumber();
}

void GC_Main::SetUI_MyDeckNumber() {
    m_UIs->m_UI_MyInfo->SetCardNum(MySeat()->GetCurrentDeckCount());
}

void GC_Main::SetUI_OtherDeckNumber() {
    m_UIs->m_UI_OtherInfo->SetCardNum(OtherSeat()->GetCurrentDeckCount());
}

void GC_Main::SetUI_MyLead(int id) {
    // My lead is the right pile and the other seat's the left, in the widgets as in E_DIRECTION.
    UI_Card* card = m_UIs->m_UI_CenterDecks->GetRightUICard();
    card->SetSpriteNameByFrontCardID(id);
    card->SetState(UI_Card::FRONT);
}

void GC_Main::SetUI_OtherLead(int id) {
    UI_Card* card = m_UIs->m_UI_CenterDecks->GetLeftUICard();
    card->SetSpriteNameByFrontCardID(id);
    card->SetState(UI_Card::FRONT);
}

void GC_Main::SyncUI_Leads() {
    SetUI_MyLead(m_GameInfo->GetTopMyLead());
    SetUI_OtherLead(m_GameInfo->GetTopOtherLead());
}

// ---------------------------------------------------------------- screen points

UI_Card* GC_Main::HandCard(bool bMine, int nIndex) const {
    // A bad index gives null instead of reading past the array, so callers with an unchecked index
    // have to test the result.
    if (!IsSlotIndex(nIndex)) return nullptr;
    return (bMine ? m_myCards : m_otherCards)[static_cast<std::size_t>(nIndex)];
}

engine::Button* GC_Main::MyInput(int nIndex) const {
    if (!IsSlotIndex(nIndex)) return nullptr;
    return m_myInputs[static_cast<std::size_t>(nIndex)];
}

engine::Vector2 GC_Main::SlotPoint(bool bMine, int nIndex) const {
    return bMine ? m_UIs->m_UI_Hand->GetMyScreenPosition(nIndex)
                 : m_UIs->m_UI_Hand->GetOtherScreenPosition(nIndex);
}

engine::Vector2 GC_Main::DeckPoint(bool bMine) const {
    return bMine ? m_UIs->m_UI_MyInfo->GetDeckScreenPosition()
                 : m_UIs->m_UI_OtherInfo->GetDeckScreenPosition();
}

engine::Vector2 GC_Main::PilePoint(SpeedRule::E_DIRECTION eDirection) const {
    // Any direction other than RIGHT gives the left pile.
    return m_UIs->m_UI_CenterDecks->GetScreenPosition(eDirection == Dir::RIGHT);
}

void GC_Main::PlaceHandCard(UI_Card& card, engine::Vector2 from, engine::Vector2 to, float t) const {
    // Flights run one count past their length: count 26 of 25 would give 1.04 and carry the card
    // beyond its target.
    t = std::clamp(t, 0.0f, 1.0f);
    Utility::SetUIAtScreenPoint(card.rectTransform(), from + (to - from) * t);
}

// ---------------------------------------------------------------- play

void GC_Main::PlayStep() {
    m_GameInfo->UpdateTime();
    // Has to come before the hands are updated, since the choice of pile and the warning both read
    // the positions set here.
    const bool bAttachable = UpdateAttachableList();
    // As soon as one hand has nothing left but flying or used-up slots, neither seat may play any
    // more.
    const bool bPlayable = bAttachable && !IsAllMyHandEnd(true) && !IsAllOtherHandEnd(true);
    if (bPlayable) {
        UpdateNoOperation();
        // My hand goes first. If both seats play onto the same pile in one frame, the other card
        // is judged against mine, so it can be refused although the list above said it fits.
        UpdateMyHand(true);
        UpdateOtherHand(true);
        return;
    }
    // Cards already in flight still have to arrive, so the slots keep moving without taps. STOP
    // follows once both hands are at rest, whether no card fits or a hand is used up.
    UpdateMyHand(false);
    UpdateOtherHand(false);
    if (IsAllMyHandIding() && IsAllOtherHandIding()) {
        m_nTapIndex = -1;
        m_nOtherTapIndex = -1;
        PHASE(E_PHASE::STOP);
    }
}

void GC_Main::UpdateNoOperation() {
    if (!m_bEnableNoOperationWarning) return;
    m_fNoOperationTime += engine::Time::deltaTime();
    // Fires in the first frame in which the sum exceeds 5 seconds, then tints the fitting cards of
    // both seats.
    if (m_fNoOperationTime <= NO_OPERATION_LIMIT_TIME) return;
    PlaySE(SE::WARNING);
    ++m_nWarningCount;
    const engine::Color warning = ConstColor::Get(ConstColor::E_COLOR::WARNING_CARD);
    for (int i = 0; i < SpeedRule::MAX_CARDS_OF_HAND; ++i) {
        if (m_MyHand[static_cast<std::size_t>(i)].eAttachablePos != Pos::NONE)
            if (UI_Card* card = HandCard(true, i)) card->SetColor(warning, false);
        if (m_OtherHand[static_cast<std::size_t>(i)].eAttachablePos != Pos::NONE)
            if (UI_Card* card = HandCard(false, i)) card->SetColor(warning, false);
    }
    m_fNoOperationTime = 0.0f;
    // One warning per quiet spell: the clock stays off until ResetNoOperation turns it on again.
    m_bEnableNoOperationWarning = false;
}

// While no play is possible a tap could only send its card on a refused trip,
// which would put off the stop step for as long as somebody keeps tapping:
// such taps are dropped, the same way for both seats.
void GC_Main::UpdateMyHand(bool bEnableTap) {
    if (bEnableTap && IsSlotIndex(m_nTapIndex)) {
        // Done before PlaySlot looks at the slot, so even a tap on a card in flight or one that
        // ends in a refusal restarts the clock.
        ResetNoOperation();
        ResetHandColor();
        PlaySlot(true, m_nTapIndex, m_eTapDirection);
    }
    // A tap lives for one step, used or not; otherwise it would play the slot's next card later
    // on.
    m_nTapIndex = -1;
    m_eTapDirection = Dir::NUM;
    // Moving the slots after the play gives a card just played its first flight step in the same
    // frame.
    UpdateSlots(true);
}

void GC_Main::UpdateOtherHand(bool bEnableTap) {
    if (bEnableTap) {
        // The computer is asked once in each playable frame; an answer outside the slots means it
        // plays nothing.
        int play = IsVersus() ? m_nOtherTapIndex : OtherSeat()->AI_SelectHand();
        if (IsSlotIndex(play)) {
            ResetNoOperation();
            ResetHandColor();
            const CardInfo& ci = m_OtherHand[static_cast<std::size_t>(play)];
            if (ci.eState == State::IDLE && ci.nCardID != -1)
                PlaySlot(false, play, IsVersus() ? m_eOtherTapDirection : Dir::NUM);
        }
    }
    m_nOtherTapIndex = -1;
    m_eOtherTapDirection = Dir::NUM;
    UpdateSlots(false);
}

void GC_Main::PlaySlot(bool bMine, int nIndex, SpeedRule::E_DIRECTION eDropped) {
    CardInfo& ci = (bMine ? m_MyHand : m_OtherHand)[static_cast<std::size_t>(nIndex)];
    if (ci.eState != State::IDLE) return;

    // A card let go over a pile goes to that pile, fitting or not; else the
    // pile it fits, or the preferred one.
    if (eDropped == Dir::RIGHT || eDropped == Dir::LEFT)
        ci.eDirection = eDropped;
    else
        ci.eDirection = bMine ? GetMyDirection(ci) : GetOtherDirection(ci);
    // The top card is read before the pile changes, because the fit test and the notice to the
    // computer both need the card being covered.
    int prev = -1;
    if (ci.eDirection == Dir::RIGHT) {
        prev = m_GameInfo->GetTopMyLead();
        if (bMine)
            m_bPreferMyLead = true;
        else
            m_bPreferOtherLead = false;
    } else if (ci.eDirection == Dir::LEFT) {
        prev = m_GameInfo->GetTopOtherLead();
        if (bMine)
            m_bPreferMyLead = false;
        else
            m_bPreferOtherLead = true;
    } else {
        // No valid pile came out, so the slot stays IDLE and nothing is played.
        return;
    }
    // The frame marks where my cards go; it follows my plays wherever the
    // piles take taps (not in versus mode, which has no frame).
    if (bMine && !IsVersus()) m_UIs->m_UI_CenterDecks->SetFrame(m_bPreferMyLead);

    // Tests the chosen pile only: a card dropped on the wrong pile is refused even if it fits the
    // other. An accepted card joins the pile's list now, before it flies, so the next play is
    // already judged against it.
    if (SpeedRule::IsAttachableID(prev, ci.nCardID)) {
        if (ci.eDirection == Dir::RIGHT)
            UpdateLeadCards(ci.nCardID, -1);
        else
            UpdateLeadCards(-1, ci.nCardID);
        if (!IsVersus())
            OtherSeat()->AI_NoticeChangeLead(bMine ? Player::E_PLAYER::DEALER : Player::E_PLAYER::PLAYER1,
                                             ci.eDirection, prev, ci.nCardID);
        ci.eState = State::USING;
    } else {
        ci.eState = State::GOING;
    }
    PlaySE(SE::CARD_PUT);
    // -1 marks a flight that has not begun; the first UpdateSlots pass turns it into 0 and brings
    // the card to the front.
    ci.nStateCount = -1;
    // Off for the whole trip; UpdateSlots switches it on again once a card has settled in the
    // slot.
    if (bMine) MyInput(nIndex)->interactable = false;
}

// An accepted card goes from IDLE through USING to EMPTY and back to IDLE with its refill, or to
// END when the deck has run out. A refused one goes through GOING and RETURNING back to IDLE with
// the same card. A state set here gets its first step in the next pass.
void GC_Main::UpdateSlots(bool bMine) {
    Hand& hand = bMine ? m_MyHand : m_OtherHand;
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        CardInfo& ci = hand[static_cast<std::size_t>(i)];
        switch (ci.eState) {
            case State::IDLE:
                // Runs once per arrival, as the count moves on to 1: the old direction is dropped
                // and my button takes taps again.
                if (ci.nStateCount == 0) {
                    ci.eDirection = Dir::NUM;
                    ci.nStateCount = 1;
                    if (bMine) MyInput(i)->interactable = true;
                }
                break;
            case State::END:
                break;
            case State::USING: {
                UI_Card& card = *HandCard(bMine, i);
                // The test sees the old count and the position below uses the new one, so the
                // flight starts at 0 on the spot of the slot. Counts 0 to 26 make 27 passes, the
                // last two of them on the pile.
                if (ci.nStateCount++ == -1) card.gameObject().SetAsLastSibling();
                PlaceHandCard(card, SlotPoint(bMine, i), PilePoint(ci.eDirection),
                              static_cast<float>(ci.nStateCount) / USING_FRAME_COUNT);
                if (ci.nStateCount > USING_FRAME_COUNT) {
                    // The played card is kept aside, since the refill overwrites nCardID before
                    // the pile widget is set.
                    const int landed = ci.nCardID;
                    const int refill = (bMine ? MySeat() : OtherSeat())->GetTopCard(true);
                    ci.nCardID = refill;
                    // With an empty deck the draw gives -1 and the slot is out for the rest of the
                    // match.
                    if (refill != -1) {
                        ci.eState = State::EMPTY;
                        ci.nStateCount = -1;
                    } else {
                        ci.eState = State::END;
                        ci.nStateCount = 0;
                    }
                    // The hand widget vanishes on the pile while the pile widget takes over its
                    // face. The first EMPTY pass shows it again at the deck; in an END slot it
                    // stays hidden.
                    card.SetAlpha(0.0f);
                    SyncUI_DeckNumber();
                    // Shows the card that landed, not the top of the list: the list may already
                    // hold a later card that is still flying.
                    if (ci.eDirection == Dir::RIGHT)
                        SetUI_MyLead(landed);
                    else
                        SetUI_OtherLead(landed);
                    PlaySE(SE::SUCCESS);
                }
                break;
            }
            case State::GOING: {
                UI_Card& card = *HandCard(bMine, i);
                const int frames = bMine ? MY_GOING_FRAME_COUNT() : OTHER_GOING_FRAME_COUNT();
                if (ci.nStateCount++ == -1) card.gameObject().SetAsLastSibling();
                PlaceHandCard(card, SlotPoint(bMine, i), PilePoint(ci.eDirection),
                              static_cast<float>(ci.nStateCount) / static_cast<float>(frames));
                if (ci.nStateCount > frames) {
                    ci.eState = State::RETURNING;
                    // Starts at 0 rather than -1, because the card is already in front and at the
                    // pile.
                    ci.nStateCount = 0;
                    PlaySE(SE::FAIL);
                }
                break;
            }
            case State::RETURNING: {
                UI_Card& card = *HandCard(bMine, i);
                const int frames = bMine ? MY_RETURNING_FRAME_COUNT() : OTHER_RETURNING_FRAME_COUNT();
                ++ci.nStateCount;
                PlaceHandCard(card, PilePoint(ci.eDirection), SlotPoint(bMine, i),
                              static_cast<float>(ci.nStateCount) / static_cast<float>(frames));
                // At 25 frames a refused play costs 27 passes out, 26 back and one to settle, so
                // the slot can be tapped again after 54 frames.
                if (ci.nStateCount > frames) {
                    ci.eState = State::IDLE;
                    ci.nStateCount = 0;
                }
                break;
            }
            case State::EMPTY: {
                UI_Card& card = *HandCard(bMine, i);
                const int frames = bMine ? MY_EMPTY_FRAME_COUNT() : OTHER_EMPTY_FRAME_COUNT();
                // The widget that was hidden on the pile is reused for the refill, so it gets its
                // new face before its first position at the deck is set.
                if (ci.nStateCount++ == -1) {
                    card.SetAlpha(1.0f);
                    card.SetSpriteNameByFrontCardID(ci.nCardID);
                    card.SetState(UI_Card::FRONT);
                    card.gameObject().SetAsLastSibling();
                }
                PlaceHandCard(card, DeckPoint(bMine), SlotPoint(bMine, i),
                              static_cast<float>(ci.nStateCount) / static_cast<float>(frames));
                if (ci.nStateCount > frames) {
                    ci.eState = State::IDLE;
                    ci.nStateCount = 0;
                }
                break;
            }
            // Reached by a slot whose state was never set, as NUM is the default; it is logged and
            // left as it is.
            default:
                engine::Log::Error(CardInfo::NameOf(ci.eState) + "は無効");
                break;
        }
    }
}
