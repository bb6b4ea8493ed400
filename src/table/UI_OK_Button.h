#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"

// A yes/no dialog: message "Panel/Text", buttons "Panel/Panel/Yes" and "Panel/Panel/No".
class UI_OK_Button : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_OK_Button)

    engine::Event<>& GetClickYesEvent() const;
    engine::Event<>& GetClickNoEvent() const;
    void SetMessage(std::string strText);
    void SetButton(bool bYes, bool bNo);
};
