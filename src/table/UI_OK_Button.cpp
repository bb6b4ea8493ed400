/*
 * Resolves the dialog's parts by path at each call and keeps no pointers. Callers add their
 * handlers to the buttons' own onClick events, returned by reference.
 */
#include "table/UI_OK_Button.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

engine::Event<>& UI_OK_Button::GetClickYesEvent() const {
    return gameObject().Find<engine::Button>("Panel/Panel/Yes")->onClick;
}

engine::Event<>& UI_OK_Button::GetClickNoEvent() const {
    return gameObject().Find<engine::Button>("Panel/Panel/No")->onClick;
}

void UI_OK_Button::SetMessage(std::string strText) {
    gameObject().Find<engine::Text>("Panel/Text")->text = std::move(strText);
}

// The flags are independent: (true, false) leaves Yes alone.
void UI_OK_Button::SetButton(bool bYes, bool bNo) {
    gameObject().Find("Panel/Panel/Yes")->SetActive(bYes);
    gameObject().Find("Panel/Panel/No")->SetActive(bNo);
}
