#pragma once

#include <string>

#include "engine/Behaviour.h"

// The statistics screen's widget: the scrollable text at
// "SafeArea/Panel/Scroll/Text".
class UI_Log : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_Log)

    void SetText(const std::string& text);
};
