#pragma once

#include "table/UI_InfoBase.h"

// The lower player's panel, "SafeArea/Panel".
class UI_MyInfo : public UI_InfoBase {
public:
    ENGINE_CLONEABLE(UI_MyInfo)

    // Vertical anchored offsets of the panel: low pushes it down, off the edge.
    static constexpr float LOW_POSITION = -100.0f;
    static constexpr float NORMAL_POSITION = 0.0f;

    std::string PanelPath() const override { return "SafeArea/Panel"; }
    void SetLowPosition() { SetPanelPositionY(LOW_POSITION); }
    void SetNormalPosition() { SetPanelPositionY(NORMAL_POSITION); }
};
