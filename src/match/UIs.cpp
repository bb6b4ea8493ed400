/*
 * Treats the match widgets as one group for switching them on and off, and reaches the two info
 * panels by index.
 */
#include "match/UIs.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "table/UI_CenterDecks.h"
#include "table/UI_Dealing.h"
#include "table/UI_Hand.h"
#include "table/UI_MyInfo.h"
#include "table/UI_OtherInfo.h"
#include "table/UI_Ready.h"
#include "table/UI_ResetCards.h"
#include "table/UI_SelectNextLead.h"
#include "table/UI_SelectSide.h"
#include "table/UI_TutorialMessage.h"
#include "table/UI_Winner.h"

void UIs::ActivateAll(bool bActive) {
    engine::Component* widgets[] = {m_UI_Dealing,        m_UI_MyInfo,          m_UI_OtherInfo,
                                    m_UI_Hand,           m_UI_TutorialMessage, m_UI_SelectSide,
                                    m_UI_CenterDecks,    m_UI_ResetCards,      m_UI_Ready,
                                    m_UI_SelectNextLead, m_UI_Winner};
    // Pointers that are still null are skipped, so a partly filled layout can be switched too.
    for (engine::Component* widget : widgets)
        if (widget) widget->gameObject().SetActive(bActive);
}

UI_InfoBase* UIs::GetInfo(int nIndex) const {
    // The result can be null for a valid index as well, without a log line, when that panel's
    // pointer is not set.
    if (nIndex == 0) return m_UI_MyInfo;
    if (nIndex == 1) return m_UI_OtherInfo;
    engine::Log::Error(std::to_string(nIndex) + "は不正");
    return nullptr;
}

void UIs::SetAllInfoBaseColor(engine::Color color) {
    // Both indices are valid, so GetInfo logs nothing here.
    for (int i = 0; i < 2; ++i)
        if (UI_InfoBase* info = GetInfo(i)) info->SetBaseColor(color);
}
