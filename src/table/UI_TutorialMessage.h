#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"

// A paged message box: shows its pages one after another in "SafeArea/Text",
// each closed by a tap (ClickMe), and hides itself after the last one.
class UI_TutorialMessage : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_TutorialMessage)

    // Pages still to show, first page first.
    std::vector<std::string> m_strList;
    // Raised when the last page is dismissed.
    engine::Event<> m_OnEndShow;

    void AddText(std::string strText);
    void AddText(const std::vector<std::string>& strTexts);
    // Shows the first waiting page; without pages the widget stays hidden.
    void Show();
    bool IsActive() const;
    // The tap handler: next page, or close after the last.
    void ClickMe();

private:
    void SetNext();
    void SetText(std::string strText);
};
