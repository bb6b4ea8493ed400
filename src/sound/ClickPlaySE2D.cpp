/*
 * Ties a sound effect to clicks on the button of the same object. Awake tries to bind and Start
 * tries again.
 */
#include "sound/ClickPlaySE2D.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "sound/SE2DManager.h"

void ClickPlaySE2D::OnClick() {
    if (SE2DManager* manager = SE2DManager::instance()) manager->Play(m_eID, 1.0f);
}

bool ClickPlaySE2D::Bind() {
    // A set m_self means the listener is already added, so Start does not add a second one and
    // double the sound.
    if (m_self) return true;
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) return false;
    m_self = std::make_shared<ClickPlaySE2D*>(this);
    button->onClick.AddListener([self = std::weak_ptr<ClickPlaySE2D*>(m_self)] {
        if (auto alive = self.lock()) (*alive)->OnClick();
    });
    return true;
}

void ClickPlaySE2D::Awake() {
    Bind();
}

void ClickPlaySE2D::Start() {
    // The button may have been added after this component woke.
    if (!Bind()) engine::Log::Warning("ClickPlaySE2D (" + gameObject().name() + ") has no button to follow");
}
