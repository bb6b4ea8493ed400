/*
 * Restyles two parts of the panel, each looked up when called.
 */
#include "table/UI_OtherInfo.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "table/EX_Transform.h"

void UI_OtherInfo::SetCardNumVersusMode() {
    // Negating both x and y equals a half turn, so the digits are not mirrored.
    EX_Transform::SetLScale(Part("Deck/Text").rect(), -1.0f, -1.0f, 1.0f);
}

void UI_OtherInfo::SetLevel(bool bActive, int nLevel) {
    engine::GameObject& level = Part("Level");
    level.SetActive(bActive);
    level.GetComponent<engine::Text>()->text = "Lv." + std::to_string(nLevel + 1);
}
