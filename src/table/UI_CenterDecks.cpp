/*
 * Looks up both piles and their frames by path below the widget's object on every call, keeping no
 * pointers to them. The only state it holds is the recorded pile places and the screen points
 * measured from them: Start fills both, and later position reads renew the points once the places
 * report themselves stale.
 */
#include "table/UI_CenterDecks.h"

#include "engine/Button.h"
#include "engine/GameObject.h"

void UI_CenterDecks::Start() {
    // The right pile goes first because GetScreenPosition reads entry 0 for right and entry 1 for
    // left.
    m_homes.Record({gameObject().Find(RIGHT_PATH), gameObject().Find(LEFT_PATH)});
    m_homes.Measure(m_vecCardScreenPositions);
}

engine::Vector2 UI_CenterDecks::GetScreenPosition(bool bRight) const {
    if (m_homes.Stale()) m_homes.Measure(m_vecCardScreenPositions);
    const std::size_t index = bRight ? 0 : 1;
    // With no point measured for this pile, the caller gets a default point instead of a read past
    // the end.
    if (index >= m_vecCardScreenPositions.size()) return {};
    return m_vecCardScreenPositions[index];
}

UI_Card* UI_CenterDecks::GetLeftUICard() const {
    return gameObject().Find<UI_Card>(LEFT_PATH);
}

UI_Card* UI_CenterDecks::GetRightUICard() const {
    return gameObject().Find<UI_Card>(RIGHT_PATH);
}

void UI_CenterDecks::SetLeftCard(bool bActive) {
    gameObject().Find(LEFT_PATH)->SetActive(bActive);
}

void UI_CenterDecks::SetRightCard(bool bActive) {
    gameObject().Find(RIGHT_PATH)->SetActive(bActive);
}

void UI_CenterDecks::SetAllCards(UI_Card::E_STATE eState) {
    GetLeftUICard()->SetState(eState);
    GetRightUICard()->SetState(eState);
}

void UI_CenterDecks::SetLeftFrame(bool bActive) {
    gameObject().Find(LEFT_FRAME_PATH)->SetActive(bActive);
}

void UI_CenterDecks::SetRightFrame(bool bActive) {
    gameObject().Find(RIGHT_FRAME_PATH)->SetActive(bActive);
}

void UI_CenterDecks::SetFrame(bool bRigthActive) {
    SetRightFrame(bRigthActive);
    SetLeftFrame(!bRigthActive);
}

// A later SetFrame brings a frame back but not the taps; those stay off until a caller sets
// interactable on the buttons again.
void UI_CenterDecks::DontInteract() {
    SetLeftFrame(false);
    SetRightFrame(false);
    GetLeftButton()->interactable = false;
    GetRightButton()->interactable = false;
}

engine::Button* UI_CenterDecks::GetLeftButton() const {
    return gameObject().Find<engine::Button>(LEFT_PATH);
}

engine::Button* UI_CenterDecks::GetRightButton() const {
    return gameObject().Find<engine::Button>(RIGHT_PATH);
}
