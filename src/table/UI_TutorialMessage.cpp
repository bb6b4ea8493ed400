#include "table/UI_TutorialMessage.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "sound/SE2DManager.h"

namespace {
void PlaySound(SoundIDs::E_SE2D id) {
    if (auto* se = SE2DManager::instance()) se->Play(id, 1.0f);
}
}  // namespace

void UI_TutorialMessage::AddText(std::string strText) {
    m_strList.push_back(std::move(strText));
}

void UI_TutorialMessage::AddText(const std::vector<std::string>& strTexts) {
    for (const auto& text : strTexts)
        m_strList.push_back(text);
}

void UI_TutorialMessage::Show() {
    if (m_strList.empty()) return;
    SetNext();
    gameObject().SetActive(true);
}

bool UI_TutorialMessage::IsActive() const {
    return gameObject().activeSelf();
}

void UI_TutorialMessage::ClickMe() {
    if (!m_strList.empty()) {
        SetNext();
        PlaySound(SoundIDs::E_SE2D::SELECT);
        return;
    }
    m_strList.clear();
    gameObject().SetActive(false);
    PlaySound(SoundIDs::E_SE2D::CANCEL);
    m_OnEndShow.Invoke();
}

void UI_TutorialMessage::SetNext() {
    if (m_strList.empty()) return;
    SetText(m_strList.front());
    m_strList.erase(m_strList.begin());
}

void UI_TutorialMessage::SetText(std::string strText) {
    gameObject().Find<engine::Text>("SafeArea/Text")->text = std::move(strText);
}
