#pragma once

#include <string>

#include "screens/SceneControl.h"

class UI_Log;

// The statistics screen: the all-time figures of each difficulty.
class LogControl : public SceneControl {
public:
    ENGINE_CLONEABLE(LogControl)

    UI_Log* m_UI_Log = nullptr;

    // Fills the text before the first frame is drawn.
    void Awake() override;
    void Start() override;
    void ClickReturn();

    // The statistics text of the play statistics held now.
    static std::string LogText();
};
