// The JSON form of the statistics records and the day list of the daily log.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "save/LocalClock.h"
#include "save/SD_GameLog.h"
#include "save/SaveUtility.h"

namespace {

using Json = nlohmann::ordered_json;
using DifficultyRecord = SD_GameLog::DifficultyRecord;

constexpr const char* kDifficultyMembers[] = {"m_drEasy", "m_drNormal", "m_drHard", "m_drVeryHard"};

// The shortest decimal that reads back to the same float, so that 83.456f is
// written 83.456 rather than 83.45600128173828.
double JsonFloat(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) {
        double shortest = 0.0;
        auto parsed = std::from_chars(buffer, end, shortest);
        if (parsed.ec == std::errc() && static_cast<float>(shortest) == value) return shortest;
    }
    return static_cast<double>(value);
}

Json ToJson(const DifficultyRecord& dr) {
    Json j = Json::object();
    j["m_nPlayCount"] = dr.m_nPlayCount;
    j["m_nWinCount"] = dr.m_nWinCount;
    j["m_nLoseCount"] = dr.m_nLoseCount;
    j["m_fHighScore"] = JsonFloat(dr.m_fHighScore);
    return j;
}

template <typename Record>
void PutDifficultyRecords(Json& j, const Record& record) {
    j[kDifficultyMembers[0]] = ToJson(record.m_drEasy);
    j[kDifficultyMembers[1]] = ToJson(record.m_drNormal);
    j[kDifficultyMembers[2]] = ToJson(record.m_drHard);
    j[kDifficultyMembers[3]] = ToJson(record.m_drVeryHard);
}

// Each reader overwrites its target only when the member is present and
// well-formed; otherwise it explains why in `reason` and returns false.
bool ReadInt(const Json& object, const char* name, int& out, std::string* reason) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    bool fits = false;
    if (it->is_number_unsigned())
        fits = it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    else if (it->is_number_integer())
        fits = it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
               it->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        *reason = std::string("\"") + name + "\" is not a 32-bit integer";
        return false;
    }
    out = static_cast<int>(it->get<std::int64_t>());
    return true;
}

bool ReadFloat(const Json& object, const char* name, float& out, std::string* reason) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    // Half a step above the largest float: from here on a number rounds to infinity.
    constexpr double kFloatOverflow = 0x1.ffffffp+127;
    if (!it->is_number() || !std::isfinite(it->get<double>()) ||
        std::fabs(it->get<double>()) >= kFloatOverflow) {
        *reason = std::string("\"") + name + "\" is not a float";
        return false;
    }
    out = static_cast<float>(it->get<double>());
    return true;
}

// Stored figures outside the ranges that the setters keep are pulled back
// into them, so that no later increment can overflow.
bool ReadDifficultyRecord(const Json& object, const char* name, DifficultyRecord& dr, std::string* reason) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_object()) {
        *reason = std::string("\"") + name + "\" is not an object";
        return false;
    }
    DifficultyRecord read = dr;
    if (!ReadInt(*it, "m_nPlayCount", read.m_nPlayCount, reason) ||
        !ReadInt(*it, "m_nWinCount", read.m_nWinCount, reason) ||
        !ReadInt(*it, "m_nLoseCount", read.m_nLoseCount, reason) ||
        !ReadFloat(*it, "m_fHighScore", read.m_fHighScore, reason)) {
        *reason = std::string(name) + ": " + *reason;
        return false;
    }
    dr.PLAY_COUNT(read.m_nPlayCount);
    dr.WIN_COUNT(read.m_nWinCount);
    dr.LOSE_COUNT(read.m_nLoseCount);
    dr.HIGH_SCORE(read.m_fHighScore);
    return true;
}

template <typename Record>
bool ReadDifficultyRecords(const Json& object, Record& record, std::string* reason) {
    return ReadDifficultyRecord(object, kDifficultyMembers[0], record.m_drEasy, reason) &&
           ReadDifficultyRecord(object, kDifficultyMembers[1], record.m_drNormal, reason) &&
           ReadDifficultyRecord(object, kDifficultyMembers[2], record.m_drHard, reason) &&
           ReadDifficultyRecord(object, kDifficultyMembers[3], record.m_drVeryHard, reason);
}

std::optional<Json> ParseObject(std::string_view text, std::string* reason) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        *reason = "not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        *reason = "not a JSON object";
        return std::nullopt;
    }
    return root;
}

std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads the text stored under `key` into `record`: nothing for an absent or
// empty text, an error line (and the record unchanged) for a malformed one.
template <typename Record>
void LoadFromStore(Record& record, const std::string& key) {
    if (key.empty()) return;
    std::string text = SaveUtility::GetString(key, "");
    if (text.empty()) return;
    std::string reason;
    if (!record.FromJson(text, &reason)) engine::Log::Error(key + "は不正 (" + reason + ")");
}

}  // namespace

// --- RoleRecord --------------------------------------------------------------

std::string SD_GameLog::RoleRecord::ToJson() const {
    Json j = Json::object();
    PutDifficultyRecords(j, *this);
    return Dump(j);
}

bool SD_GameLog::RoleRecord::FromJson(std::string_view text, std::string* reason) {
    std::string local;
    if (!reason) reason = &local;
    auto root = ParseObject(text, reason);
    if (!root) return false;
    RoleRecord read = *this;
    if (!ReadDifficultyRecords(*root, read, reason)) return false;
    *this = std::move(read);
    return true;
}

void SD_GameLog::RoleRecord::Load() {
    LoadFromStore(*this, m_strKeyHeader);
}

void SD_GameLog::RoleRecord::Save() const {
    if (m_strKeyHeader.empty()) return;
    std::string json = ToJson();
    engine::Log::Info(json);
    SaveUtility::SetString(m_strKeyHeader, json);
}

// --- DailyRecord -------------------------------------------------------------

SD_GameLog::DailyRecord::DailyRecord() : DailyRecord(LocalClock::Today()) {}

SD_GameLog::DailyRecord::DailyRecord(const LocalDate& date)
    : m_nYear(date.year), m_nMonth(date.month), m_nDay(date.day) {}

// --- DailyLog ----------------------------------------------------------------

std::string SD_GameLog::DailyLog::ToJson() const {
    Json list = Json::array();
    for (const DailyRecord& dr : m_list) {
        Json day = Json::object();
        day["m_nYear"] = dr.m_nYear;
        day["m_nMonth"] = dr.m_nMonth;
        day["m_nDay"] = dr.m_nDay;
        PutDifficultyRecords(day, dr);
        list.push_back(std::move(day));
    }
    Json j = Json::object();
    j["m_list"] = std::move(list);
    return Dump(j);
}

bool SD_GameLog::DailyLog::FromJson(std::string_view text, std::string* reason) {
    std::string local;
    if (!reason) reason = &local;
    auto root = ParseObject(text, reason);
    if (!root) return false;
    auto list = root->find("m_list");
    if (list == root->end()) return true;
    if (!list->is_array()) {
        *reason = "\"m_list\" is not an array";
        return false;
    }
    std::vector<DailyRecord> read;
    read.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& day = (*list)[i];
        std::string at = "m_list[" + std::to_string(i) + "]";
        if (!day.is_object()) {
            *reason = at + " is not an object";
            return false;
        }
        DailyRecord dr;
        if (!ReadInt(day, "m_nYear", dr.m_nYear, reason) || !ReadInt(day, "m_nMonth", dr.m_nMonth, reason) ||
            !ReadInt(day, "m_nDay", dr.m_nDay, reason) || !ReadDifficultyRecords(day, dr, reason)) {
            *reason = at + ": " + *reason;
            return false;
        }
        if (!LocalDate::IsValid(dr.m_nYear, dr.m_nMonth, dr.m_nDay)) {
            *reason = at + " has no calendar date: " + std::to_string(dr.m_nYear) + "-" +
                      std::to_string(dr.m_nMonth) + "-" + std::to_string(dr.m_nDay);
            return false;
        }
        read.push_back(dr);
    }
    m_list = std::move(read);
    return true;
}

void SD_GameLog::DailyLog::Load() {
    LoadFromStore(*this, m_strKeyHeader);
}

void SD_GameLog::DailyLog::Save() const {
    if (m_strKeyHeader.empty()) return;
    SaveUtility::SetString(m_strKeyHeader, ToJson());
}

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
