#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "table/HomeScreenPoints.h"
#include "table/UI_Card.h"

namespace engine {
class Button;
}

// The two lead piles in the middle: "SafeArea/Cards/right" and ".../left",
// each a card with its own tap button, and the highlight frames
// "SafeArea/Cards/rightFrame" and ".../leftFrame" that mark the preferred pile.
class UI_CenterDecks : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_CenterDecks)

    // Entry 0 the right pile, entry 1 the left pile; recorded on the first
    // active frame and measured again when the screen changes.
    mutable std::vector<engine::Vector2> m_vecCardScreenPositions;

    void Start() override;

    engine::Vector2 GetScreenPosition(bool bRight) const;
    UI_Card* GetLeftUICard() const;
    UI_Card* GetRightUICard() const;
    void SetLeftCard(bool bActive);
    void SetRightCard(bool bActive);
    void SetAllCards(UI_Card::E_STATE eState);
    void SetLeftFrame(bool bActive);
    void SetRightFrame(bool bActive);
    // Exactly one frame shows: the right one when bRigthActive is set.
    void SetFrame(bool bRigthActive);
    // No frames and no taps on the piles.
    void DontInteract();
    engine::Button* GetLeftButton() const;
    engine::Button* GetRightButton() const;

    static constexpr const char* LEFT_PATH = "SafeArea/Cards/left";
    static constexpr const char* RIGHT_PATH = "SafeArea/Cards/right";
    static constexpr const char* LEFT_FRAME_PATH = "SafeArea/Cards/leftFrame";
    static constexpr const char* RIGHT_FRAME_PATH = "SafeArea/Cards/rightFrame";

private:
    mutable HomeScreenPoints m_homes;
};
