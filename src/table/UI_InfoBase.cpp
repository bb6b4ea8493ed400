#include "table/UI_InfoBase.h"

#include <cassert>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "table/AdjustToSafeArea.h"
#include "table/EX_RectTransform.h"
#include "table/UI_Card.h"

engine::GameObject& UI_InfoBase::Part(std::string_view relative) const {
    // The panel, then the part below it: no joined path is built (the deck's
    // place is asked for every frame of play).
    engine::GameObject* panel = gameObject().Find(PanelPath());
    engine::GameObject* part = panel ? panel->Find(relative) : nullptr;
    assert(part && "the player panel lacks a part");
    return *part;
}

void UI_InfoBase::SetName(bool bActive, std::string strName) {
    engine::GameObject& name = Part("Name");
    name.SetActive(bActive);
    name.GetComponent<engine::Text>()->text = std::move(strName);
}

void UI_InfoBase::SetBaseColor(engine::Color color) {
    Part("").GetComponent<engine::Image>()->color = color;
}

const UI_InfoBase::DeckParts& UI_InfoBase::Deck() const {
    if (!m_deckParts.deck) {
        m_deckParts.deck = &Part("Deck");
        m_deckParts.fits = AdjustToSafeArea::Above(*m_deckParts.deck);
    }
    return m_deckParts;
}

UI_Card* UI_InfoBase::GetDeck() const {
    return Deck().deck->GetComponent<UI_Card>();
}

engine::Vector2 UI_InfoBase::GetDeckScreenPosition() const {
    const DeckParts& parts = Deck();
    for (AdjustToSafeArea* fit : parts.fits)
        fit->FitIfStale();
    return parts.deck->rect().position().xy();
}

float UI_InfoBase::DeckScaleOf(const engine::RectTransform& rect) const {
    const float deck = GetDeck()->rectTransform().rect().width;
    const float own = rect.rect().width;
    return own > 0.0f && deck > 0.0f ? deck / own : 1.0f;
}

void UI_InfoBase::SetCardNum(int nNumber) {
    engine::GameObject& deck = *Deck().deck;
    if (nNumber <= 0) {
        deck.SetActive(false);
        return;
    }
    deck.SetActive(true);
    Part("Deck/Text").GetComponent<engine::Text>()->text = std::to_string(nNumber);
}

void UI_InfoBase::SetPanelPositionY(float y) {
    engine::GameObject& panel = Part("");
    EX_RectTransform::SetAnchoredPositionY(panel.rect(), y);
    // Pushed towards the edge, the panel shows only its inner part (the name):
    // the empty deck place would stand half off the screen.
    if (engine::GameObject* place = panel.Find("DeckPlace")) place->SetActive(y == 0.0f);
}
