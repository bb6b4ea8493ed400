#include "table/UI_SelectSide.h"

#include <cassert>

#include "engine/Button.h"
#include "engine/GameObject.h"

engine::GameObject& UI_SelectSide::Part(const char* path) const {
    engine::GameObject* part = gameObject().Find(path);
    assert(part && "the side choice lacks a part");
    return *part;
}

engine::Event<>& UI_SelectSide::GetClickBlackEvent() const {
    return Part(BLACK_PATH).GetComponent<engine::Button>()->onClick;
}

engine::Event<>& UI_SelectSide::GetClickRedEvent() const {
    return Part(RED_PATH).GetComponent<engine::Button>()->onClick;
}

engine::RectTransform& UI_SelectSide::GetPanelRectTrans() const {
    return Part(PANEL_PATH).rect();
}

engine::RectTransform& UI_SelectSide::GetBlackRectTrans() const {
    return Part(BLACK_PATH).rect();
}

engine::RectTransform& UI_SelectSide::GetRedRectTrans() const {
    return Part(RED_PATH).rect();
}

engine::Vector2 UI_SelectSide::GetBlackScreenPosition() const {
    return Part(BLACK_PATH).rect().position().xy();
}

engine::Vector2 UI_SelectSide::GetRedScreenPosition() const {
    return Part(RED_PATH).rect().position().xy();
}

void UI_SelectSide::DeactiveInGetting() {
    Part(GRAY_PATH).SetActive(false);
    Part(TEXT_PATH).SetActive(false);
}
