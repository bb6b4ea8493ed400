#pragma once

#include <array>

#include "foundation/Manager.h"
#include "save/SD_GameLog.h"
#include "save/SD_User.h"
#include "save/SaveData.h"

// Owns the two save records (each on a child object), loads them once at
// start-up, saves them on request, and keeps the save-data version in the store.
class SaveDataManager : public Manager<SaveDataManager> {
public:
    ENGINE_CLONEABLE(SaveDataManager)
    static constexpr const char* kClassName = "SaveDataManager";

    static constexpr const char* KEY_SAVE_DATA_VERSION = "SaveDataManager::VERSION";
    static constexpr int LATEST_SAVE_DATA_VERSION = 0;

    SaveDataManager() = default;
    // A copy has no records of its own (they belong to the original's children).
    SaveDataManager(const SaveDataManager& other)
        : Manager<SaveDataManager>(other), m_nVersion(other.m_nVersion) {}

    int m_nVersion = 0;
    std::array<SaveData*, static_cast<size_t>(SaveData::E_ID::NUM)> aSaveData{};

    // The records, or null when absent.
    SD_User* USER() const { return m_user; }
    SD_GameLog* GAME_LOG() const { return m_gameLog; }

    void LoadAll();
    // Every record sets its keys: with `force` all of them, else what changed.
    void SaveAll(bool force);
    // Erases the whole store; the records in memory keep their values.
    void DeleteAll();

protected:
    void InitializeInternal() override;

private:
    // Each record by its type, kept where it is made: asked for every frame a
    // card flies. They go with the manager, whose child objects hold them.
    SD_User* m_user = nullptr;
    SD_GameLog* m_gameLog = nullptr;

    void Create(SaveData::E_ID eID);
    void CheckVersion();
    void UpdateVersion();
};
