/*
 * Gives access to the buttons' click events and layout boxes, and to their screen positions for
 * placing other things over them. Each lookup goes through Part, which searches by path at every
 * call and keeps no pointer.
 */
#include "table/UI_SelectSide.h"

#include <cassert>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "table/AdjustToSafeArea.h"

engine::GameObject& UI_SelectSide::Part(const char* path) const {
    engine::GameObject* part = gameObject().Find(path);
    // A path that no longer matches the scene stops here in a debug build, before the dereference
    // below.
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
    engine::GameObject& button = Part(BLACK_PATH);
    // Must come before the position is read, so that the point returned includes the adjustment.
    AdjustToSafeArea::FitAbove(button);
    return button.rect().position().xy();
}

engine::Vector2 UI_SelectSide::GetRedScreenPosition() const {
    engine::GameObject& button = Part(RED_PATH);
    AdjustToSafeArea::FitAbove(button);
    return button.rect().position().xy();
}

// The panel and its two buttons are left as they are.
void UI_SelectSide::DeactiveInGetting() {
    Part(GRAY_PATH).SetActive(false);
    Part(TEXT_PATH).SetActive(false);
}
