#pragma once

#include "cards/Defines.h"
#include "engine/Behaviour.h"

namespace engine {
class Dropdown;
}

// The main menu's widget: switches between the main panel (one button and
// level drop-down per difficulty) and the other panel, and finds the level
// drop-downs. Its parts are found by child path at every call.
class UI_MainMenu : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_MainMenu)

    // Shows "SafeArea/Panel" when bMain is true, else "SafeArea/PanelOther"
    // together with "SafeArea/Button".
    void SwitchMenu(bool bMain);
    // The level drop-down of EASY..VERY_HARD; anything else logs "<name>無効"
    // and gives null.
    engine::Dropdown* GetDropDown(Defines::Game::E_DIFFICULTY eDiff) const;

    // The child path of a difficulty's button ("SafeArea/Panel/OneGameEasy"),
    // empty for a value outside EASY..VERY_HARD.
    static const char* OneGamePath(Defines::Game::E_DIFFICULTY eDiff);
};
