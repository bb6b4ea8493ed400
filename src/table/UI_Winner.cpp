/*
 * Replaces the banner's text, looking the child up at each call.
 */
#include "table/UI_Winner.h"

#include "engine/GameObject.h"
#include "engine/Text.h"

void UI_Winner::SetText(std::string strText) {
    gameObject().Find<engine::Text>("SafeArea/Text")->text = std::move(strText);
}
