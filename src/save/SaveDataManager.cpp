/*
 * Creates the two save records at start-up, fills them from the store and then settles the version
 * number kept beside them. The order matters: the records must exist before LoadAll walks
 * aSaveData, and must be loaded before CheckVersion, which saves them in full when the store has
 * no version yet.
 */
#include "save/SaveDataManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/EnumName.h"
#include "save/SD_GameLog.h"
#include "save/SD_User.h"
#include "save/SaveUtility.h"
#include "services/AnalyticsUtility.h"

void SaveDataManager::InitializeInternal() {
    Manager<SaveDataManager>::InitializeInternal();
    Create(SaveData::E_ID::USER);
    Create(SaveData::E_ID::GAME_LOG);
    LoadAll();
    CheckVersion();
}

void SaveDataManager::Create(SaveData::E_ID eID) {
    SaveData* record = nullptr;
    if (eID == SaveData::E_ID::USER || eID == SaveData::E_ID::GAME_LOG) {
        engine::GameObject& object = engine::GameObject::Create(SaveData::NameOf(eID), &gameObject());
        if (eID == SaveData::E_ID::USER)
            record = m_user = &object.AddComponent<SD_User>();
        else
            record = m_gameLog = &object.AddComponent<SD_GameLog>();
    } else {
        engine::Log::Error(EnumName(static_cast<int>(eID), {"INVALID", "USER", "GAME_LOG", "NUM"}, -1) +
                           "は範囲外");
        return;
    }
    record->Init(eID);
    // Only USER (0) and GAME_LOG (1) get this far, so the index stays inside the two slots;
    // INVALID (-1) would have become a huge one.
    aSaveData[static_cast<size_t>(eID)] = record;
}

void SaveDataManager::LoadAll() {
    for (SaveData* record : aSaveData)
        if (record) record->Load();
}

void SaveDataManager::SaveAll(bool force) {
    for (SaveData* record : aSaveData)
        if (record) record->Save(force);
}

void SaveDataManager::DeleteAll() {
    SaveUtility::DeleteAll();
}

void SaveDataManager::CheckVersion() {
    if (!SaveUtility::HasKey(KEY_SAVE_DATA_VERSION)) {
        m_nVersion = LATEST_SAVE_DATA_VERSION;
        SaveUtility::SetInt(KEY_SAVE_DATA_VERSION, m_nVersion);
        // Forced, because a freshly loaded SD_User counts as unchanged and would otherwise set
        // none of its defaults.
        SaveAll(true);
        SaveUtility::Save();
        AnalyticsUtility::CustomEvent("CreateSaveData", "version", m_nVersion);
        return;
    }
    m_nVersion = SaveUtility::GetInt(KEY_SAVE_DATA_VERSION, -1);
    engine::Log::Info("Version " + std::to_string(m_nVersion) + "のセーブデータがあった");
    // With the latest version at 0, a stored 0 or a higher number ends here and is left as it is,
    // while a stored -1 goes on to the update.
    if (m_nVersion >= LATEST_SAVE_DATA_VERSION) return;
    int oldVersion = m_nVersion;
    // Set before UpdateVersion, which stores this member; oldVersion keeps the earlier number for
    // the event.
    m_nVersion = LATEST_SAVE_DATA_VERSION;
    UpdateVersion();
    AnalyticsUtility::CustomEvent("UpdateSaveData", AnalyticsUtility::EventData{{"old_version", oldVersion},
                                                                                {"new_version", m_nVersion}});
}

void SaveDataManager::UpdateVersion() {
    SaveUtility::SetInt(KEY_SAVE_DATA_VERSION, m_nVersion);
    SaveUtility::Save();
}
