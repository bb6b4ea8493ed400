#pragma once

#include "engine/Behaviour.h"

// A small card label: the number "Text" and a cross mark "Cross".
class UI_SmallCard : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_SmallCard)
    // "A", "2".."10", "J", "Q", "K" of the card's number.
    void SetCard(int nCardID);
    void SetCross(bool bActive);
};
