#pragma once

#include "table/UI_InfoBase.h"

// The upper player's panel, "SafeArea/Base", with a level text "Level".
class UI_OtherInfo : public UI_InfoBase {
public:
    ENGINE_CLONEABLE(UI_OtherInfo)

    // Vertical anchored offsets of the panel: low pushes it up, off the edge.
    static constexpr float LOW_POSITION = 100.0f;
    static constexpr float NORMAL_POSITION = 0.0f;

    std::string PanelPath() const override { return "SafeArea/Base"; }
    void SetLowPosition() { SetPanelPositionY(LOW_POSITION); }
    void SetNormalPosition() { SetPanelPositionY(NORMAL_POSITION); }

    // Turns the deck count upside down for the player sitting opposite.
    void SetCardNumVersusMode();
    // Shows or hides "Lv." and nLevel + 1; the text is set either way.
    void SetLevel(bool bActive, int nLevel);
};
