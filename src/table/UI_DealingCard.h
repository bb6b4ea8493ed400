#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// A throw-away flying card of the dealing animation: moves from where it
// stands to m_vecEnd, scales to m_fEndScale and recolours from m_StartColor
// to m_EndColor over m_fTime seconds, then destroys itself.
class UI_DealingCard : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_DealingCard)

    engine::Vector2 m_vecEnd{0.0f, 0.0f};
    float m_fTime = 0.3f;
    float m_fEndScale = 1.0f;
    engine::Color m_StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color m_EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool m_bAutoDestroy = true;

    // The picture of that name from the sprite pool.
    void SetSprite(const std::string& name);
    void StartAnimation();

private:
    engine::Routine Animation();
};
