/*
 * Runs the title screen from black cover to menu. Awake covers the scene and Start launches Setup,
 * which does the loading, fades in and then sets both flags; from then on a tap passes m_bNext and
 * uses up m_bOnce.
 */
#include "screens/TitleControl.h"

#include "engine/Math.h"
#include "engine/Scenes.h"
#include "save/SaveDataManager.h"
#include "sound/SE2DManager.h"
#include "table/UI_Fade.h"

void TitleControl::Awake() {
    if (UI_Fade::IsNull()) return;
    UI_Fade::instance()->FADE_COLOR(engine::Color{0, 0, 0, 1});
    UI_Fade::instance()->SetImage(true);
}

void TitleControl::Start() {
    StartRoutine(Setup());
}

engine::Routine TitleControl::Setup() {
    // Every later play finds its sound loaded instead of loading on demand.
    SE2DManager::instance()->LoadAll();
    // Creates today's record (and prunes old days) before anything is played.
    SaveDataManager::instance()->GAME_LOG()->GetDailyLog().GetTodayRecord();
    if (!UI_Fade::IsNull()) {
        UI_Fade* fade = UI_Fade::instance();
        fade->FADE_COLOR(engine::Color{0, 0, 0, 1});
        fade->SetImage(true);
        fade->FadeAlpha(0.0f, 1.0f);
        co_await engine::WaitForSeconds(1.0);
        // Looked up again because the fade object may have gone during the second of waiting.
        if (!UI_Fade::IsNull()) UI_Fade::instance()->SetImage(false);
    }
    // Set last, so taps during the fade-in do nothing; without a fade object this point is reached
    // with no wait.
    m_bNext = true;
    m_bOnce = true;
}

void TitleControl::ClickScreen() {
    if (m_bNext) StartRoutine(ClickScreenAnime());
}

engine::Routine TitleControl::ClickScreenAnime() {
    if (m_bOnce) {
        // Cleared before the load is requested, so a second tap neither repeats the sound nor
        // loads again.
        m_bOnce = false;
        SE2DManager::instance()->Play(SoundIDs::E_SE2D::DECIDE, 1.0f);
        engine::Scenes::Load("Menu");
    }
    co_return;
}
