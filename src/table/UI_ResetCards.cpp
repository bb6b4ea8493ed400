/*
 * Looks up the box and its two cards by path at each call; the box comes back as a reference, the
 * cards as pointers.
 */
#include "table/UI_ResetCards.h"

#include "engine/GameObject.h"

engine::RectTransform& UI_ResetCards::GetCardRectTrans() const {
    return gameObject().Find("SafeArea/Cards")->rect();
}

UI_Card* UI_ResetCards::GetLeftUICard() const {
    return gameObject().Find<UI_Card>("SafeArea/Cards/left");
}

UI_Card* UI_ResetCards::GetRightUICard() const {
    return gameObject().Find<UI_Card>("SafeArea/Cards/right");
}
