#pragma once

#include "engine/Behaviour.h"

class UI_Config;

// The settings screen: card speed of the player's cards (handicap), sound
// effects on or off, and the background music. Each button cycles its
// setting, applies it at once and relabels itself; the profile is saved when
// the screen goes away.
class ConfigControl : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(ConfigControl)

    UI_Config* m_UI_Config = nullptr;

    // Labels the buttons before the first frame is drawn.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ClickChangeHandicap();
    void ClickChangeSE();
    void ClickChangeBGM();
    void ClickReturn();
    // The player's name cannot be changed on this screen.
    void ClickChangeName() {}
    void ClickChangeNameButton(bool /*bChange*/) {}

private:
    void ShowSettings();
};
