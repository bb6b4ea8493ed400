/*
 * Runs the opening step of a match as a routine: it sets the frame rate, raises a black cover if a
 * fade widget exists, shows the widgets for one frame, hides them again, sets up the interstitial
 * and moves on with GoNext.
 */
#include "match/GC_Initialize.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "match/UIs.h"
#include "screens/VariableManager.h"
#include "services/AdMobInterstitial.h"
#include "table/UI_Fade.h"
#include "table/UI_OtherInfo.h"

void GC_Initialize::Start() {
    StartRoutine(Run());
}

engine::Routine GC_Initialize::Run() {
    engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    if (!UI_Fade::IsNull()) {
        UI_Fade::instance()->FADE_COLOR(engine::Color::Black());
        UI_Fade::instance()->SetImage(true);
    }
    if (VariableManager::instance()->m_eMode == VariableManager::E_GAME_MODE::VERSUS)
        m_UIs->m_UI_OtherInfo->SetCardNumVersusMode();

    m_UIs->ActivateAll(true);
    co_await engine::NextFrame();
    m_UIs->ActivateAll(false);

    AdMobInterstitial::instance()->Setup();
    if (!UI_Fade::IsNull()) UI_Fade::instance()->SetImage(false);
    GoNext();
}
