#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

class AdjustToSafeArea;
class UI_Card;
namespace engine {
class RectTransform;
}

// A player panel: a panel image with the name text "Name" and the deck card
// "Deck" (count text "Deck/Text"). The lower panel lives at "SafeArea/Panel",
// the upper one at "SafeArea/Base".
class UI_InfoBase : public engine::Behaviour {
public:
    static constexpr engine::Color DEFAULT_COLOR{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    static constexpr engine::Color HIGHLIGHT_COLOR{240.0f / 255.0f, 240.0f / 255.0f, 240.0f / 255.0f, 1.0f};

    // Shows or hides the name; the text is set either way.
    virtual void SetName(bool bActive, std::string strName);
    virtual void SetBaseColor(engine::Color color);

    UI_Card* GetDeck() const;
    // Computed at each call from the deck card's place.
    engine::Vector2 GetDeckScreenPosition() const;
    // The scale that makes `rect` as wide as the deck card; 1 when either has no width.
    float DeckScaleOf(const engine::RectTransform& rect) const;
    // n <= 0 hides the deck card; otherwise it shows with the count n.
    void SetCardNum(int nNumber);

    // The panel's path below the widget's object.
    virtual std::string PanelPath() const = 0;

protected:
    engine::GameObject& Part(std::string_view relative) const;
    void SetPanelPositionY(float y);

private:
    // The deck card and the safe areas above it, found on first use: the
    // panel keeps its parts for the match (its place is asked for every
    // frame a refill flies). A copy of the widget finds its own.
    struct DeckParts {
        engine::GameObject* deck = nullptr;
        std::vector<AdjustToSafeArea*> fits;
        DeckParts() = default;
        DeckParts(const DeckParts&) {}
        DeckParts& operator=(const DeckParts&) {
            deck = nullptr;
            fits.clear();
            return *this;
        }
    };
    mutable DeckParts m_deckParts;
    const DeckParts& Deck() const;
};
