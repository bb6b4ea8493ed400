/*
 * Reaches the cards and tap buttons of both hands by slot path, and passes clicks and drops on to
 * the hand events with their slot index. Nearly everything is written once for both hands, with a
 * path function or the bMine flag choosing the side. Start records the places of the cards and
 * measures their screen points; the position getters measure again first when those have gone
 * stale.
 */
#include "table/UI_Hand.h"

#include <array>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

std::string UI_Hand::MyCardPath(int nIndex) {
    return "SafeArea/Cards/my" + std::to_string(nIndex);
}
std::string UI_Hand::OtherCardPath(int nIndex) {
    return "SafeArea/Cards/other" + std::to_string(nIndex);
}
std::string UI_Hand::MyInputPath(int nIndex) {
    return "SafeArea/Input/my" + std::to_string(nIndex);
}
std::string UI_Hand::OtherInputPath(int nIndex) {
    return "SafeArea/Input/other" + std::to_string(nIndex);
}

namespace {

// The slots' paths, built once: cards and inputs are looked up during play.
using PathOf = std::string (*)(int);
// Picks the prebuilt path by comparing the function pointer, so a repeated lookup builds no
// string. A path function that isn't in the table still works through the last line, at the cost
// of building its path.
engine::GameObject* FindSlot(const engine::GameObject& hand, PathOf pathOf, int nIndex) {
    // An index outside 0..3 would overrun the path table, so its path is built on the spot: 4
    // looks for "SafeArea/Cards/my4".
    if (nIndex < 0 || nIndex >= UI_Hand::SLOT_COUNT) return hand.Find(pathOf(nIndex));
    struct Paths {
        PathOf of;
        std::array<std::string, UI_Hand::SLOT_COUNT> paths;
    };
    // Filled on the first lookup with a valid index and shared by all hands, since the paths are
    // relative to the hand's object.
    static const std::array<Paths, 4> kPaths = [] {
        std::array<Paths, 4> all{{{UI_Hand::MyCardPath, {}},
                                  {UI_Hand::OtherCardPath, {}},
                                  {UI_Hand::MyInputPath, {}},
                                  {UI_Hand::OtherInputPath, {}}}};
        for (Paths& p : all)
            for (int i = 0; i < UI_Hand::SLOT_COUNT; ++i)
                p.paths[static_cast<std::size_t>(i)] = p.of(i);
        return all;
    }();
    for (const Paths& p : kPaths)
        if (p.of == pathOf) return hand.Find(p.paths[static_cast<std::size_t>(nIndex)]);
    return hand.Find(pathOf(nIndex));
}

// Gives null when the slot's object isn't found, so callers that use the result directly rely on
// the slot being there.
template <typename T>
T* FindSlot(const engine::GameObject& hand, PathOf pathOf, int nIndex) {
    engine::GameObject* o = FindSlot(hand, pathOf, nIndex);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void UI_Hand::Start() {
    std::vector<engine::GameObject*> mine;
    std::vector<engine::GameObject*> others;
    // Pushed in slot order, so that entry i of the measured points belongs to slot i.
    for (int i = 0; i < SLOT_COUNT; ++i) {
        mine.push_back(gameObject().Find(MyCardPath(i)));
        others.push_back(gameObject().Find(OtherCardPath(i)));
    }
    m_myHomes.Record(mine);
    m_otherHomes.Record(others);
    m_myHomes.Measure(m_vecMyCardScreenPositions);
    m_otherHomes.Measure(m_vecOtherCardScreenPositions);
}

// Const because the position getters call it; the homes and the point lists are mutable for this
// reason. Each hand is checked by itself, so only the stale one is measured.
void UI_Hand::MeasureIfStale() const {
    if (m_myHomes.Stale()) m_myHomes.Measure(m_vecMyCardScreenPositions);
    if (m_otherHomes.Stale()) m_otherHomes.Measure(m_vecOtherCardScreenPositions);
}

// A bad index, or a list not measured yet, gives a default point instead of reading out of bounds.
engine::Vector2 UI_Hand::PositionAt(const std::vector<engine::Vector2>& positions, int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(positions.size())) return {};
    return positions[static_cast<std::size_t>(nIndex)];
}

engine::Vector2 UI_Hand::GetMyScreenPosition(int nIndex) const {
    MeasureIfStale();
    return PositionAt(m_vecMyCardScreenPositions, nIndex);
}

engine::Vector2 UI_Hand::GetOtherScreenPosition(int nIndex) const {
    MeasureIfStale();
    return PositionAt(m_vecOtherCardScreenPositions, nIndex);
}

// The common parent of both hands' cards; the tap buttons lie under "SafeArea/Input" and don't
// move with it.
engine::RectTransform& UI_Hand::GetCardRectTrans() const {
    return gameObject().Find("SafeArea/Cards")->rect();
}

UI_Card* UI_Hand::GetMyUICard(int nIndex) const {
    return FindSlot<UI_Card>(gameObject(), MyCardPath, nIndex);
}

UI_Card* UI_Hand::GetOtherUICard(int nIndex) const {
    return FindSlot<UI_Card>(gameObject(), OtherCardPath, nIndex);
}

engine::Button* UI_Hand::GetMyInput(int nIndex) const {
    return FindSlot<engine::Button>(gameObject(), MyInputPath, nIndex);
}

engine::Button* UI_Hand::GetOtherInput(int nIndex) const {
    return FindSlot<engine::Button>(gameObject(), OtherInputPath, nIndex);
}

void UI_Hand::SetCardsSprite(const std::vector<int>& cards, bool bMine) {
    // Stops at the shorter of the slots and the list: two IDs change slots 0 and 1 and leave 2 and
    // 3 as they were, and further entries past the fourth are ignored.
    for (int i = 0; i < SLOT_COUNT && i < static_cast<int>(cards.size()); ++i) {
        engine::GameObject* card = FindSlot(gameObject(), bMine ? MyCardPath : OtherCardPath, i);
        const int id = cards[static_cast<std::size_t>(i)];
        // Only the card object is hidden. Its tap button is a separate object and keeps its state,
        // so a caller that wants no taps on an empty slot has to see to that itself.
        if (id == -1) {
            card->SetActive(false);
            continue;
        }
        card->SetActive(true);
        // ID 5, for example, gives the face "s06". The names are only stored here, so a SetState
        // has to follow before the new face shows.
        card->GetComponent<UI_Card>()->SetSpriteName(UI_Card::GetCardSpriteName(id), "z01");
    }
}

void UI_Hand::SetMyCardsSprite(const std::vector<int>& cards) {
    SetCardsSprite(cards, true);
}

void UI_Hand::SetOtherCardsSprite(const std::vector<int>& cards) {
    SetCardsSprite(cards, false);
}

// Goes through all four slots, hidden ones included. A card in the middle of a turn or flash
// refuses the state, so the hand can end up mixed if this is called during an animation.
void UI_Hand::SetAllCards(UI_Card::E_STATE eState, bool bMine) {
    for (int i = 0; i < SLOT_COUNT; ++i)
        (bMine ? GetMyUICard(i) : GetOtherUICard(i))->SetState(eState);
}

void UI_Hand::SetMyAllCards(UI_Card::E_STATE eState) {
    SetAllCards(eState, true);
}

void UI_Hand::SetOtherAllCards(UI_Card::E_STATE eState) {
    SetAllCards(eState, false);
}

// The index goes out unchecked and nothing in the hand changes; what a click does is up to the
// listeners.
void UI_Hand::ClickCard(int nIndex) {
    m_MyHandEvent.Invoke(nIndex);
}

void UI_Hand::ClickOtherCard(int nIndex) {
    m_OtherHandEvent.Invoke(nIndex);
}

// The drop point is passed on as it came in, with no conversion to the coordinates of the cards.
void UI_Hand::DropCard(int nIndex, engine::Vector2 point) {
    m_MyHandDropEvent.Invoke(nIndex, point);
}

void UI_Hand::DropOtherCard(int nIndex, engine::Vector2 point) {
    m_OtherHandDropEvent.Invoke(nIndex, point);
}
