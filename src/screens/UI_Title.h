#pragma once

#include "engine/Behaviour.h"

namespace engine {
class Text;
}

// The title screen's widget: the tap prompt pulses from invisible to opaque
// and back every 1.5 seconds of game time.
class UI_Title : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_Title)

    engine::Text* m_textTap = nullptr;

    void Update() override;

    // The prompt's alpha at game time t (seconds).
    static float PromptAlpha(double t);
};
