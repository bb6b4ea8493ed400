#include "save/SD_GameLog.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Log.h"
#include "save/SaveUtility.h"

namespace {

constexpr int kMaxCount = Defines::Game::MAX_COUNT;
constexpr float kMaxTime = Defines::Game::MAX_TIME;

float Rate(int part, int played) {
    return played > 0 ? static_cast<float>(part) / static_cast<float>(played) : 0.0f;
}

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

}  // namespace

// --- DifficultyRecord ------------------------------------------------------

void SD_GameLog::DifficultyRecord::PLAY_COUNT(int value) {
    m_nPlayCount = std::clamp(value, 0, kMaxCount);
}

void SD_GameLog::DifficultyRecord::WIN_COUNT(int value) {
    m_nWinCount = std::clamp(value, 0, kMaxCount);
}

void SD_GameLog::DifficultyRecord::LOSE_COUNT(int value) {
    m_nLoseCount = std::clamp(value, 0, kMaxCount);
}

void SD_GameLog::DifficultyRecord::HIGH_SCORE(float value) {
    // A NaN would be written to JSON as null and make the whole text unreadable.
    if (std::isnan(value)) return;
    m_fHighScore = std::clamp(value, 0.0f, kMaxTime);
}

int SD_GameLog::DifficultyRecord::DRAW_COUNT() const {
    return m_nPlayCount - m_nWinCount - m_nLoseCount;
}

float SD_GameLog::DifficultyRecord::WIN_RATE() const {
    return Rate(m_nWinCount, m_nPlayCount);
}

float SD_GameLog::DifficultyRecord::LOSE_RATE() const {
    return Rate(m_nLoseCount, m_nPlayCount);
}

float SD_GameLog::DifficultyRecord::DRAW_RATE() const {
    return Rate(DRAW_COUNT(), m_nPlayCount);
}

void SD_GameLog::DifficultyRecord::AddResult(E_MATCH_RESULT eResult, float fElapsedTime) {
    // The stored counts are at most MAX_COUNT, so one more cannot overflow.
    PLAY_COUNT(PLAY_COUNT() + 1);
    if (eResult == E_MATCH_RESULT::WIN) {
        WIN_COUNT(WIN_COUNT() + 1);
        if (HIGH_SCORE() > fElapsedTime) HIGH_SCORE(fElapsedTime);
    } else if (eResult == E_MATCH_RESULT::LOSE) {
        LOSE_COUNT(LOSE_COUNT() + 1);
    }
}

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
    if (force || m_bPlayCountChanged) {
        SaveUtility::SetInt(Key(E_KEY::PLAY_COUNT), m_nPlayCount);
        m_bPlayCountChanged = false;
    }
    m_RoleRecord.Save();
    m_DailyLog.Save();
}
