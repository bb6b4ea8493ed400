#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"

// The result screen's widget: title and detail texts, the button covering the
// panel that returns to the menu, the share button and the play-again button.
class UI_Result : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_Result)

    void SetTitle(const std::string& text);
    void SetDetail(const std::string& text);
    void Clear();
    static constexpr const char* AGAIN_BUTTON_NAME = "AgainButton";

    // Makes the return button interactable or not and shows or hides the
    // share and play-again buttons.
    void ValidButton(bool bValid);
    // The return button (and its hint) alone.
    void ReturnButton(bool bValid);
    void ShareButton(bool bVisible);
    void AgainButton(bool bVisible);
    // The click event of the return button (null when the scene lacks it).
    engine::Event<>* GetClickEvent();
};
