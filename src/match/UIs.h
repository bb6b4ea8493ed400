#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "table/MainSceneLayout.h"

class UI_InfoBase;

// The table widgets the phase controllers drive: the eleven widgets the
// match scene's layout builds (m_UI_Dealing … m_UI_Winner, in that order).
class UIs : public engine::Component, public MainSceneWidgets {
public:
    ENGINE_CLONEABLE(UIs)

    // Shows or hides the objects of all eleven widgets, in field order.
    void ActivateAll(bool bActive);
    // 0 my panel, 1 the other; anything else logs "<n>は不正" and gives null.
    UI_InfoBase* GetInfo(int nIndex) const;
    void SetAllInfoBaseColor(engine::Color color);
};
