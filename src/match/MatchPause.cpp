/*
 * Pauses and resumes a match from the buttons, the pause keys and the engine's pause requests.
 * Pause takes effect at once, while Resume only closes the panel and leaves the rest to
 * LateUpdate. Two flags carry this state: m_bPaused stays true until the table really runs again,
 * and m_bResumeAtEnd marks a resume that is still to be finished.
 */
#include "match/MatchPause.h"

#include <algorithm>

#include "engine/AudioDevice.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/PauseRequest.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "match/GameController.h"
#include "match/GameInfo.h"
#include "match/MainScene.h"
#include "match/MatchKeys.h"
#include "sound/SE2DManager.h"

namespace {

void PlaySE(SoundIDs::E_SE2D eID) {
    if (!SE2DManager::IsNull()) SE2DManager::instance()->Play(eID, 1.0f);
}

}  // namespace

bool MatchPause::IsMatchPaused(const engine::World& world) {
    const engine::GameObject* root = world.FindRoot(kObjectName);
    const MatchPause* pause = root ? root->GetComponent<MatchPause>() : nullptr;
    return pause && pause->IsPaused();
}

void MatchPause::Start() {
    if (m_Widgets.pauseButton) m_Widgets.pauseButton->onClick.AddListener([this] { Pause(); });
    if (m_Widgets.resumeButton) m_Widgets.resumeButton->onClick.AddListener([this] { Resume(); });
    if (m_Widgets.menuButton) m_Widgets.menuButton->onClick.AddListener([this] { ToMenu(); });
    m_nKeyListener = engine::KeyInput::AddListener([this](engine::Key key) { return OnKey(key); });
    // A request can only pause: when the match is already paused it does nothing, unlike a pause
    // key, which would resume.
    m_nPauseListener = engine::PauseRequest::AddListener([this] {
        if (!m_bPaused && CanPause()) Pause();
    });
}

void MatchPause::OnDestroy() {
    // The listeners capture this, so they must be removed before the object is gone. An id of -1
    // means there is none.
    if (m_nKeyListener >= 0) engine::KeyInput::RemoveListener(m_nKeyListener);
    if (m_nPauseListener >= 0) engine::PauseRequest::RemoveListener(m_nPauseListener);
    m_nKeyListener = m_nPauseListener = -1;
    // Leaving the scene while paused: the sound goes on in the next one.
    if (m_bPaused) gameObject().world().audio().SetPaused(false);
}

bool MatchPause::CanPause() const {
    if (gameObject().world().sceneLoadPending()) return false;
    // The match state is looked up once and kept; while it is not found, each call tries again and
    // pausing is refused.
    if (!m_info) m_info = FindGameInfo(gameObject().world());
    if (!m_info) return false;
    // Once the outcome is known the match is over: banner, result, next scene.
    const int n = m_info->GetGCNumber();
    const GameController* current = n > 0 ? m_info->GetGC(n - 1) : nullptr;
    return !(current && current->IsOutcomeKnown());
}

void MatchPause::Update() {
    // Worked out anew each frame, so the button disappears by itself when the outcome is known or
    // a scene load is pending.
    if (m_Widgets.pauseButton) m_Widgets.pauseButton->gameObject().SetActive(!m_bPaused && CanPause());
}

void MatchPause::LateUpdate() {
    // The table stays stopped for the rest of the frame in which Resume was called, so its objects
    // do not run on the input that closed the panel.
    if (!m_bResumeAtEnd) return;
    m_bResumeAtEnd = false;
    SetTablePaused(false);
    gameObject().world().audio().SetPaused(false);
    m_bPaused = false;
}

void MatchPause::Pause() {
    if (m_bPaused || !CanPause()) return;
    m_bPaused = true;
    m_bResumeAtEnd = false;
    SetTablePaused(true);
    gameObject().world().audio().SetPaused(true);
    PlaySE(SoundIDs::E_SE2D::SELECT);
    if (m_Widgets.panel) m_Widgets.panel->SetActive(true);
    if (m_Widgets.pauseButton) m_Widgets.pauseButton->gameObject().SetActive(false);
}

void MatchPause::Resume() {
    // A second call before LateUpdate is ignored, so the sound plays once.
    if (!m_bPaused || m_bResumeAtEnd) return;
    m_bResumeAtEnd = true;
    if (m_Widgets.panel) m_Widgets.panel->SetActive(false);
    PlaySE(SoundIDs::E_SE2D::CANCEL);
}

// m_bPaused is left true, so the table stays stopped until the scene is replaced and no second
// pause can begin.
void MatchPause::ToMenu() {
    if (!m_bPaused || gameObject().world().sceneLoadPending()) return;
    // The match is left as it stands: no statistics, no result.
    gameObject().world().audio().SetPaused(false);
    PlaySE(SoundIDs::E_SE2D::DECIDE);
    engine::Scenes::Load("Menu");
}

bool MatchPause::OnKey(engine::Key key) {
    if (std::find(MatchKeys::PAUSE.begin(), MatchKeys::PAUSE.end(), key) == MatchKeys::PAUSE.end())
        return false;
    if (m_bPaused)
        Resume();
    else
        Pause();
    // The match's own: in the match scene Escape never leaves it at once.
    return true;
}

// Stops or restarts the match objects and the table canvas by root name; a root that is not found
// is skipped.
void MatchPause::SetTablePaused(bool paused) {
    for (const char* root : {MATCH_ROOT, "Canvas"})
        if (engine::GameObject* object = gameObject().world().FindRoot(root)) object->SetPaused(paused);
}
