#pragma once

#include "engine/Behaviour.h"

// The Ready banner; the match only shows and hides it.
class UI_Ready : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_Ready)
};
