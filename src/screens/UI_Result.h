#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"

// The result screen's widget: title and detail texts, the button covering the
// panel that returns to the menu, and the share button.
class UI_Result : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_Result)

    void SetTitle(const std::string& text);
    void SetDetail(const std::string& text);
    void Clear();
    // Makes the return button interactable or not and shows or hides the share button.
    void ValidButton(bool bValid);
    void ShareButton(bool bVisible);
    // The click event of the return button (null when the scene lacks it).
    engine::Event<>* GetClickEvent();
};
