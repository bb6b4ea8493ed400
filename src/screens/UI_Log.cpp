/*
 * Replaces the whole text on each call; without the child nothing happens.
 */
#include "screens/UI_Log.h"

#include "engine/GameObject.h"
#include "engine/Text.h"

void UI_Log::SetText(const std::string& text) {
    if (auto* t = gameObject().Find<engine::Text>("SafeArea/Panel/Scroll/Text")) t->text = text;
}
