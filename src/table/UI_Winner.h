#pragma once

#include <string>

#include "engine/Behaviour.h"

// The winner banner; its text "SafeArea/Text" renders colour and size tags.
class UI_Winner : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_Winner)
    void SetText(std::string strText);
};
