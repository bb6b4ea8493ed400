#include "save/SD_GameLog.h"

#include <algorithm>
#include <array>

#include "engine/Log.h"
#include "save/SaveUtility.h"
#include "save/StoredTextAside.h"

namespace {

constexpr int kMaxCount = Defines::Game::MAX_COUNT;

// GetDR of both record kinds: the difficulty's member, or null with the error line.
template <typename Record>
auto* SelectDR(Record& record, Defines::Game::E_DIFFICULTY eDiff) {
    using E = Defines::Game::E_DIFFICULTY;
    switch (eDiff) {
        case E::EASY:
            return &record.m_drEasy;
        case E::NORMAL:
            return &record.m_drNormal;
        case E::HARD:
            return &record.m_drHard;
        case E::VERY_HARD:
            return &record.m_drVeryHard;
        default:
            engine::Log::Error(Defines::Game::NameOf(eDiff) + "は無効");
            return static_cast<decltype(&record.m_drEasy)>(nullptr);
    }
}

// Reads the text stored under `key` into `record`: nothing for an absent or
// empty text. A text that cannot be read whole gives an error line; the
// record keeps every part of it that could be read, and the text itself is
// remembered so that it is kept aside before anything replaces it.
template <typename Record>
void LoadFromStore(Record& record, const std::string& key) {
    record.m_strUnreadText.clear();
    if (key.empty()) return;
    std::string text = SaveUtility::GetString(key, "");
    if (text.empty()) return;
    std::string reason;
    if (record.FromJson(text, &reason)) return;
    engine::Log::Error(key + "は不正 (" + reason +
                       "); 読めた記録は残し、元のテキストは書き換える前に別に保存する");
    record.m_strUnreadText = std::move(text);
}

// Sets the record's text under its key, once a text that could not be read
// is kept elsewhere; false (nothing set) while it cannot be.
template <typename Record>
bool StoreRecord(Record& record, const std::string& json) {
    if (record.m_strKeyHeader.empty()) return false;
    if (!record.m_strUnreadText.empty()) {
        if (!StoredTextAside::Keep(record.m_strKeyHeader, record.m_strUnreadText)) return false;
        record.m_strUnreadText.clear();
    }
    SaveUtility::SetString(record.m_strKeyHeader, json);
    return true;
}

}  // namespace

SD_GameLog::DifficultyRecord* SD_GameLog::RoleRecord::GetDR(E_DIFFICULTY eDiff) {
    return SelectDR(*this, eDiff);
}

const SD_GameLog::DifficultyRecord* SD_GameLog::RoleRecord::GetDR(E_DIFFICULTY eDiff) const {
    return SelectDR(*this, eDiff);
}

SD_GameLog::DifficultyRecord* SD_GameLog::DailyRecord::GetDR(E_DIFFICULTY eDiff) {
    return SelectDR(*this, eDiff);
}

const SD_GameLog::DifficultyRecord* SD_GameLog::DailyRecord::GetDR(E_DIFFICULTY eDiff) const {
    return SelectDR(*this, eDiff);
}

void SD_GameLog::RoleRecord::Load() {
    LoadFromStore(*this, m_strKeyHeader);
}

void SD_GameLog::RoleRecord::Save() {
    std::string json = ToJson();
    if (StoreRecord(*this, json)) engine::Log::Info(json);
}

void SD_GameLog::DailyLog::Load() {
    LoadFromStore(*this, m_strKeyHeader);
}

void SD_GameLog::DailyLog::Save() {
    StoreRecord(*this, ToJson());
}

// --- SD_GameLog --------------------------------------------------------------

const std::string& SD_GameLog::Key(E_KEY eKey) {
    static const auto keys = [] {
        static constexpr const char* kNames[] = {"PLAY_COUNT", "ROLE", "DAILY_LOG"};
        std::array<std::string, static_cast<size_t>(E_KEY::NUM) + 1> built;
        for (size_t i = 0; i < std::size(kNames); ++i)
            built[i] = std::string("SD_GameLog") + Defines::SaveData::KEY_DELIMITER + kNames[i];
        return built;
    }();
    auto index = static_cast<size_t>(eKey);
    return keys[index < keys.size() ? index : keys.size() - 1];
}

void SD_GameLog::PLAY_COUNT(int value) {
    m_nPlayCount = std::clamp(value, 0, kMaxCount);
    m_bPlayCountChanged = true;
}

void SD_GameLog::RecordMatch(E_DIFFICULTY eDiff, E_MATCH_RESULT eResult, float fElapsedTime) {
    PLAY_COUNT(m_nPlayCount >= kMaxCount ? kMaxCount : m_nPlayCount + 1);
    if (DifficultyRecord* dr = m_RoleRecord.GetDR(eDiff)) dr->AddResult(eResult, fElapsedTime);
    if (DifficultyRecord* dr = m_DailyLog.GetTodayRecord().GetDR(eDiff)) dr->AddResult(eResult, fElapsedTime);
}

void SD_GameLog::Init(E_ID id) {
    m_eID = id;
    m_RoleRecord = RoleRecord(Key(E_KEY::ROLE));
    m_DailyLog = DailyLog(Key(E_KEY::DAILY_LOG));
}

void SD_GameLog::Load() {
    // Brought into 0..MAX_COUNT like every other count, so that callers may
    // add one without overflowing whatever another writer stored.
    m_nPlayCount = std::clamp(SaveUtility::GetInt(Key(E_KEY::PLAY_COUNT), 0), 0, kMaxCount);
    m_bPlayCountChanged = false;
    m_RoleRecord.Load();
    m_DailyLog.Load();
}

void SD_GameLog::Save(bool force) {
    // Every finished match counts through PLAY_COUNT, so an unchanged count
    // means unchanged records: nothing is written (a start and quit, or a
    // screen that only showed the figures, leaves the stored texts alone).
    if (!force && !m_bPlayCountChanged) return;
    SaveUtility::SetInt(Key(E_KEY::PLAY_COUNT), m_nPlayCount);
    m_bPlayCountChanged = false;
    m_RoleRecord.Save();
    m_DailyLog.Save();
}
