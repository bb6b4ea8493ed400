#pragma once

#include "engine/Routine.h"
#include "screens/SceneControl.h"

// The title screen: loads the sound effects, makes sure today's statistics
// record exists, fades in from black and then waits for one tap to open the
// menu.
class TitleControl : public SceneControl {
public:
    ENGINE_CLONEABLE(TitleControl)

    bool m_bNext = false;  // a tap is accepted (the fade-in has ended)
    bool m_bOnce = false;  // the tap has not been used yet

    // Covers the scene before its first frame is drawn; the fade-in starts with Start.
    void Awake() override;
    void Start() override;
    // Bound to a tap anywhere on the screen.
    void ClickScreen();

private:
    engine::Routine Setup();
    engine::Routine ClickScreenAnime();
};
