/*
 * Connects the settings buttons to the user record held by SaveDataManager. A click changes the
 * record in memory, reads the value back to relabel its button and sends an analytics event; the
 * two sound settings also drive the sound managers at once. The controller calls Save only in
 * OnDestroy, so several clicks share one save.
 */
#include "screens/ConfigControl.h"

#include "engine/Scenes.h"
#include "save/SaveDataManager.h"
#include "screens/UI_Config.h"
#include "screens/VariableManager.h"
#include "services/AnalyticsUtility.h"
#include "sound/BGMManager.h"
#include "sound/SE2DManager.h"

void ConfigControl::Awake() {
    // Without a save manager the early labelling is skipped; Start calls ShowSettings again
    // without this test.
    if (!SaveDataManager::IsNull()) ShowSettings();
}

void ConfigControl::Start() {
    // The menu scene reads this flag when it opens and then shows its second panel, the one that
    // leads here.
    VariableManager::instance()->m_bMainMenu = false;
    ShowSettings();
}

void ConfigControl::ShowSettings() {
    SD_User* user = SaveDataManager::instance()->USER();
    if (!user || !m_UI_Config) return;
    m_UI_Config->SetChangeHandicapButton(user->HANDICAP());
    m_UI_Config->SetChangeSEButton(user->SE_ON());
    m_UI_Config->SetChangeBGMButton(user->BGM_ID());
}

void ConfigControl::OnDestroy() {
    if (SaveDataManager::IsNull()) return;
    if (SD_User* user = SaveDataManager::instance()->USER()) user->Save(false);
}

void ConfigControl::ClickChangeHandicap() {
    SD_User* user = SaveDataManager::instance()->USER();
    if (!user) return;
    // Steps through 0, 1 and 2 and wraps: from 2, (2 + 1) % 3 gives 0.
    user->HANDICAP((user->HANDICAP() + 1) % 3);
    if (m_UI_Config) m_UI_Config->SetChangeHandicapButton(user->HANDICAP());
    AnalyticsUtility::CustomEvent("ConfigControl_ClickChangeHandicap");
}

void ConfigControl::ClickChangeSE() {
    SD_User* user = SaveDataManager::instance()->USER();
    if (!user) return;
    user->SE_ON(!user->SE_ON());
    if (m_UI_Config) m_UI_Config->SetChangeSEButton(user->SE_ON());
    SE2DManager::instance()->SoundValid(user->SE_ON());
    AnalyticsUtility::CustomEvent("ConfigControl_ClickChangeSE");
}

void ConfigControl::ClickChangeBGM() {
    SD_User* user = SaveDataManager::instance()->USER();
    if (!user) return;
    int current = user->BGM_ID();
    BGMManager* bgm = BGMManager::instance();
    // The old track is stopped and unloaded before the next one is loaded, and also when the new
    // choice is "off".
    bgm->StopAll(0.0f);
    bgm->UnloadAll(false);
    // From the last track, NUM - 1, this gives NUM and the test below turns it into INVALID. A
    // stored -5 gives -4 and ends there too.
    int next = current + 1;
    // After the last track comes "off"; so does anything after a value that
    // another writer left outside the tracks (it must never reach Load).
    if (next < 0 || next >= static_cast<int>(SoundIDs::E_BGM::NUM)) {
        next = static_cast<int>(SoundIDs::E_BGM::INVALID);
    } else {
        auto id = static_cast<SoundIDs::E_BGM>(next);
        bgm->Load(id);
        bgm->Play(id, 1.0f, 0.0f, 0.0f);
    }
    user->BGM_ID(next);
    if (m_UI_Config) m_UI_Config->SetChangeBGMButton(user->BGM_ID());
    AnalyticsUtility::CustomEvent("ConfigControl_ClickChangeBGM");
}

void ConfigControl::ClickReturn() {
    engine::Scenes::Load("Menu");
}
