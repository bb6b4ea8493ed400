// The statistics records themselves: the clamping figures of a difficulty,
// the day records and the day list of the daily log.
#include <algorithm>
#include <cmath>

#include "save/LocalClock.h"
#include "save/SD_GameLog.h"

namespace {

constexpr int kMaxCount = Defines::Game::MAX_COUNT;
constexpr float kMaxTime = Defines::Game::MAX_TIME;

float Rate(int part, int played) {
    return played > 0 ? static_cast<float>(part) / static_cast<float>(played) : 0.0f;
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

void SD_GameLog::DifficultyRecord::Merge(const DifficultyRecord& other) {
    // Each count is at most MAX_COUNT, so the sum cannot overflow before the clamp.
    PLAY_COUNT(m_nPlayCount + other.m_nPlayCount);
    WIN_COUNT(m_nWinCount + other.m_nWinCount);
    LOSE_COUNT(m_nLoseCount + other.m_nLoseCount);
    HIGH_SCORE(std::min(m_fHighScore, other.m_fHighScore));
}

// --- DailyRecord -------------------------------------------------------------

SD_GameLog::DailyRecord::DailyRecord() : DailyRecord(LocalClock::Today()) {}

SD_GameLog::DailyRecord::DailyRecord(const LocalDate& date)
    : m_nYear(date.year), m_nMonth(date.month), m_nDay(date.day) {}

void SD_GameLog::DailyRecord::Merge(const DailyRecord& other) {
    m_drEasy.Merge(other.m_drEasy);
    m_drNormal.Merge(other.m_drNormal);
    m_drHard.Merge(other.m_drHard);
    m_drVeryHard.Merge(other.m_drVeryHard);
}

// --- DailyLog ----------------------------------------------------------------

SD_GameLog::DailyRecord& SD_GameLog::DailyLog::GetTodayRecord() {
    for (DailyRecord& dr : m_list)
        if (LocalClock::DayDifference(dr.GetDateTime()) == 0) return dr;
    DailyRecord today;
    const LocalDate date = today.GetDateTime();
    AddDailyRecord(today);
    UpdateDailyRecord();
    // No other record is of today (the walk above found none), so the date
    // finds the new one wherever the sort put it.
    for (DailyRecord& dr : m_list)
        if (dr.GetDateTime() == date) return dr;
    return m_list.back();
}

void SD_GameLog::DailyLog::UpdateDailyRecord() {
    if (m_list.empty()) return;
    std::erase_if(m_list, [](const DailyRecord& dr) {
        int diff = LocalClock::DayDifference(dr.GetDateTime());
        return diff >= 1 || (diff < 0 && -diff >= MAX_DAYS);
    });
    std::stable_sort(m_list.begin(), m_list.end(), [](const DailyRecord& a, const DailyRecord& b) {
        return a.GetDateTime().DayNumber() < b.GetDateTime().DayNumber();
    });
}

SD_GameLog::DailyRecord* SD_GameLog::DailyLog::GetRecord(int nIndex) {
    if (nIndex < 0 || nIndex >= GetRecordNum()) return nullptr;
    return &m_list[static_cast<size_t>(nIndex)];
}

float SD_GameLog::DailyLog::GetMaxHighScore() const {
    float best = 0.0f;
    for (const DailyRecord& dr : m_list)
        for (const DifficultyRecord* d : {&dr.m_drEasy, &dr.m_drNormal, &dr.m_drHard, &dr.m_drVeryHard})
            if (d->m_fHighScore != Defines::Game::MAX_TIME) best = std::max(best, d->m_fHighScore);
    return best;
}
