#pragma once

#include "engine/Behaviour.h"
#include "table/UI_Card.h"

namespace engine {
class RectTransform;
}

// The two cards that carry the new leads to the piles at a Ready:
// "SafeArea/Cards/right" and "SafeArea/Cards/left", positioned in the box
// "SafeArea/Cards".
class UI_ResetCards : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_ResetCards)

    engine::RectTransform& GetCardRectTrans() const;
    UI_Card* GetLeftUICard() const;
    UI_Card* GetRightUICard() const;
};
