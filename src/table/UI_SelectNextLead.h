#pragma once

#include "engine/Behaviour.h"

// The prompt to choose the next lead from the hand; only shown and hidden.
class UI_SelectNextLead : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_SelectNextLead)
};
