// The JSON form of the statistics records. Reading keeps every part that can
// be read: a difficulty or a day that is damaged is left out alone.
#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/JsonDocument.h"
#include "engine/ShortestFloat.h"
#include "save/SD_GameLog.h"

namespace {

using OrderedJson = nlohmann::ordered_json;
using Json = engine::JsonDocument::Json;
using DifficultyRecord = SD_GameLog::DifficultyRecord;

constexpr const char* kDifficultyMembers[] = {"m_drEasy", "m_drNormal", "m_drHard", "m_drVeryHard"};

OrderedJson ToJson(const DifficultyRecord& dr) {
    OrderedJson j = OrderedJson::object();
    j["m_nPlayCount"] = dr.m_nPlayCount;
    j["m_nWinCount"] = dr.m_nWinCount;
    j["m_nLoseCount"] = dr.m_nLoseCount;
    j["m_fHighScore"] = engine::ShortestFloat(dr.m_fHighScore);
    return j;
}

template <typename Record>
void PutDifficultyRecords(OrderedJson& j, const Record& record) {
    j[kDifficultyMembers[0]] = ToJson(record.m_drEasy);
    j[kDifficultyMembers[1]] = ToJson(record.m_drNormal);
    j[kDifficultyMembers[2]] = ToJson(record.m_drHard);
    j[kDifficultyMembers[3]] = ToJson(record.m_drVeryHard);
}

std::string Dump(const OrderedJson& j) {
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// What was wrong with a text, collected while its readable parts are taken.
class Findings {
public:
    void Add(std::string what) {
        if (!m_text.empty()) m_text += "; ";
        m_text += std::move(what);
    }
    bool any() const { return !m_text.empty(); }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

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
bool ReadDifficultyRecord(const engine::JsonDocument& document, const Json& object, const char* name,
                          DifficultyRecord& dr, std::string* reason) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_object() || !document.Finished(*it)) {
        *reason = std::string("\"") + name + (it->is_object() ? "\" is cut off" : "\" is not an object");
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

// Reads the four difficulties one by one; a damaged one keeps its values.
template <typename Record>
void ReadDifficultyRecords(const engine::JsonDocument& document, const Json& object, Record& record,
                           Findings& findings, const std::string& at = "") {
    DifficultyRecord* targets[] = {&record.m_drEasy, &record.m_drNormal, &record.m_drHard,
                                   &record.m_drVeryHard};
    for (std::size_t i = 0; i < std::size(targets); ++i) {
        std::string reason;
        if (!ReadDifficultyRecord(document, object, kDifficultyMembers[i], *targets[i], &reason))
            findings.Add(at + reason);
    }
}

// The problems of the text as a whole: where it stops being JSON, and the
// members it names twice (the first of each is read).
void NoteTextProblems(const engine::JsonDocument& document, Findings& findings) {
    if (!document.complete())
        findings.Add("not complete JSON from byte " + std::to_string(*document.errorOffset()) + " on");
    for (const auto& duplicate : document.duplicates()) {
        std::string where;
        for (const std::string& name : duplicate.path)
            where += (where.empty() ? "" : "/") + name;
        findings.Add("\"" + where + "\" appears more than once; the first is read");
    }
}

// The text's top object, or null (with the reason) when there is none to read.
const Json* TopObject(const engine::JsonDocument& document, std::string* reason) {
    if (document.root().is_object()) return &document.root();
    *reason = document.complete() ? "not a JSON object" : "not JSON";
    return nullptr;
}

bool Finish(const Findings& findings, std::string* reason) {
    if (!findings.any()) return true;
    *reason = findings.text();
    return false;
}

// Reads a record's text, which must be a JSON object: `read` takes what it
// can from the object and notes what it could not. False, with the reason,
// when the text or the object had any problem.
template <typename Read>
bool ReadObjectText(std::string_view text, std::string* reason, Read read) {
    std::string local;
    if (!reason) reason = &local;
    const engine::JsonDocument document(text);
    const Json* root = TopObject(document, reason);
    if (!root) return false;
    Findings findings;
    NoteTextProblems(document, findings);
    read(document, *root, findings);
    return Finish(findings, reason);
}

// The days of "m_list", one record a date; `days` is left as it was when
// there is no list.
void ReadDays(const engine::JsonDocument& document, const Json& root, Findings& findings,
              std::vector<SD_GameLog::DailyRecord>& days) {
    using DailyRecord = SD_GameLog::DailyRecord;
    auto list = root.find("m_list");
    if (list == root.end()) return;
    if (!list->is_array()) {
        findings.Add("\"m_list\" is not an array");
        return;
    }
    std::vector<DailyRecord> read;
    read.reserve(std::min<std::size_t>(list->size(), 64));
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& day = (*list)[i];
        const std::string at = "m_list[" + std::to_string(i) + "]";
        if (!day.is_object() || !document.Finished(day)) {
            findings.Add(at + (day.is_object() ? " is cut off" : " is not an object"));
            continue;
        }
        DailyRecord dr;
        std::string why;
        if (!ReadInt(day, "m_nYear", dr.m_nYear, &why) || !ReadInt(day, "m_nMonth", dr.m_nMonth, &why) ||
            !ReadInt(day, "m_nDay", dr.m_nDay, &why)) {
            findings.Add(at + ": " + why);
            continue;
        }
        if (!LocalDate::IsValid(dr.m_nYear, dr.m_nMonth, dr.m_nDay)) {
            findings.Add(at + " has no calendar date: " + std::to_string(dr.m_nYear) + "-" +
                         std::to_string(dr.m_nMonth) + "-" + std::to_string(dr.m_nDay));
            continue;
        }
        ReadDifficultyRecords(document, day, dr, findings, at + ": ");
        // One record per day: a second record of a date adds its figures to
        // the first, so that no match counted in either is lost.
        auto same = std::find_if(read.begin(), read.end(),
                                 [&](const DailyRecord& r) { return r.GetDateTime() == dr.GetDateTime(); });
        if (same != read.end()) {
            same->Merge(dr);
            findings.Add(at + " is a second record of its day; the two were merged");
            continue;
        }
        read.push_back(dr);
    }
    days = std::move(read);
}

}  // namespace

// --- RoleRecord --------------------------------------------------------------

std::string SD_GameLog::RoleRecord::ToJson() const {
    OrderedJson j = OrderedJson::object();
    PutDifficultyRecords(j, *this);
    return Dump(j);
}

bool SD_GameLog::RoleRecord::FromJson(std::string_view text, std::string* reason) {
    return ReadObjectText(text, reason,
                          [&](const engine::JsonDocument& document, const Json& root, Findings& findings) {
                              ReadDifficultyRecords(document, root, *this, findings);
                          });
}

// --- DailyLog ----------------------------------------------------------------

std::string SD_GameLog::DailyLog::ToJson() const {
    OrderedJson list = OrderedJson::array();
    for (const DailyRecord& dr : m_list) {
        OrderedJson day = OrderedJson::object();
        day["m_nYear"] = dr.m_nYear;
        day["m_nMonth"] = dr.m_nMonth;
        day["m_nDay"] = dr.m_nDay;
        PutDifficultyRecords(day, dr);
        list.push_back(std::move(day));
    }
    OrderedJson j = OrderedJson::object();
    j["m_list"] = std::move(list);
    return Dump(j);
}

bool SD_GameLog::DailyLog::FromJson(std::string_view text, std::string* reason) {
    return ReadObjectText(text, reason,
                          [&](const engine::JsonDocument& document, const Json& root, Findings& findings) {
                              ReadDays(document, root, findings, m_list);
                          });
}
