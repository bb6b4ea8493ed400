/*
 * Turns the settings' values into rich-text button labels and writes them into the settings panel.
 * Each setter builds its string with the matching label function and passes it to SetLabel, which
 * finds the text by its path; no setting is stored or changed here.
 */
#include "screens/UI_Config.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "foundation/StringUtility.h"

std::string UI_Config::HandicapLabel(int nID) {
    // Indexed by the handicap value, so 0 shows 高速 and 2 shows 通常; the range check below keeps the
    // lookup within these three entries.
    static const char* const kSpeeds[] = {"高速", "速い", "通常"};
    if (nID < 0 || nID > 2) {
        // The profile keeps the handicap within 0..2; anything else has no label.
        engine::Log::Error(std::to_string(nID) + "は範囲外");
        return "";
    }
    return std::string("プレイヤーカード移動 ") + StringUtility::ModifySize(kSpeeds[nID], 40);
}

// Both words stay visible in either state, and the grey one is the state not in force.
std::string UI_Config::SELabel(bool bOn) {
    return bOn ? "SE <size=40>ON/<color=grey>OFF</color></size>"
               : "SE <size=40><color=grey>ON</color>/OFF</size>";
}

std::string UI_Config::BGMLabel(int nID) {
    // Unlike the handicap, a value outside 0..2 is a normal case here and reads as OFF. Tracks are
    // shown counting from one: 0 gives "No.1".
    if (nID < 0 || nID > 2) return "BGM <size=40>OFF</size>";
    return "BGM <size=40>No." + std::to_string(nID + 1) + "</size>";
}

void UI_Config::SetLabel(const char* path, const std::string& text) {
    // The path starts below this component's own object, so renaming an object on it leaves the
    // label unchanged without an error.
    if (auto* label = gameObject().Find<engine::Text>(path)) label->text = text;
}

void UI_Config::SetChangeHandicapButton(int nID) {
    SetLabel("SafeArea/Panel/ChangeHandicap/Text", HandicapLabel(nID));
}

void UI_Config::SetChangeSEButton(bool bOn) {
    SetLabel("SafeArea/Panel/ChangeSE/Text", SELabel(bOn));
}

void UI_Config::SetChangeBGMButton(int nID) {
    SetLabel("SafeArea/Panel/ChangeBGM/Text", BGMLabel(nID));
}
