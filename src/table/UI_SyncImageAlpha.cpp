/*
 * Finds its own image once in Start, then copies the target's alpha in each LateUpdate.
 */
#include "table/UI_SyncImageAlpha.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

void UI_SyncImageAlpha::Start() {
    mine = gameObject().GetComponent<engine::Image>();
}

void UI_SyncImageAlpha::LateUpdate() {
    if (!mine || !target) return;
    mine->color.a = target->color.a;
}
