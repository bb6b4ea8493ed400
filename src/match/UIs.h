#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class UI_Dealing;
class UI_MyInfo;
class UI_OtherInfo;
class UI_InfoBase;
class UI_Hand;
class UI_TutorialMessage;
class UI_SelectSide;
class UI_CenterDecks;
class UI_ResetCards;
class UI_Ready;
class UI_SelectNextLead;
class UI_Winner;

// The table widgets the phase controllers drive.
class UIs : public engine::Component {
public:
    ENGINE_CLONEABLE(UIs)

    UI_Dealing* m_UI_Dealing = nullptr;
    UI_MyInfo* m_UI_MyInfo = nullptr;
    UI_OtherInfo* m_UI_OtherInfo = nullptr;
    UI_Hand* m_UI_Hand = nullptr;
    UI_TutorialMessage* m_UI_TutorialMessage = nullptr;
    UI_SelectSide* m_UI_SelectSide = nullptr;
    UI_CenterDecks* m_UI_CenterDecks = nullptr;
    UI_ResetCards* m_UI_ResetCards = nullptr;
    UI_Ready* m_UI_Ready = nullptr;
    UI_SelectNextLead* m_UI_SelectNextLead = nullptr;
    UI_Winner* m_UI_Winner = nullptr;

    // Shows or hides the objects of all eleven widgets, in field order.
    void ActivateAll(bool bActive);
    // 0 my panel, 1 the other; anything else logs "<n>は不正" and gives null.
    UI_InfoBase* GetInfo(int nIndex) const;
    void SetAllInfoBaseColor(engine::Color color);
};
