/*
 * Checks analytics events from the text of one line to the file and log they end up in. FormatLine
 * and LocalTimeText are tested alone with fixed input. The event tests then call CustomEvent in a
 * ServiceTestWorld, whose temporary folder receives events.jsonl, one JSON object per line. Each
 * call returns a result code, so refused, unwritten and log-only events can be told apart. A
 * LogCapture has to exist before the call whose log lines it should hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <regex>

#include "ServiceTestWorld.h"
#include "services/AnalyticsUtility.h"

namespace {

using Result = AnalyticsUtility::Result;

// The text is compared exactly, so the spaces after colons and commas are part of the format.
TEST(AnalyticsLine, HasTimeNameAndParametersInThatOrder) {
    EXPECT_EQ(
        AnalyticsUtility::FormatLine("2025-01-02T03:04:05+09:00", "GoToWebSite", {{"URL", "https://x.jp/"}}),
        R"({"time": "2025-01-02T03:04:05+09:00", "name": "GoToWebSite", "parameters": {"URL": "https://x.jp/"}})");
    EXPECT_EQ(AnalyticsUtility::FormatLine("T", "MenuControl_ClickVSGame", {}),
              R"({"time": "T", "name": "MenuControl_ClickVSGame", "parameters": {}})");
}

TEST(AnalyticsLine, WritesEveryKindOfValue) {
    struct Case {
        AnalyticsUtility::EventData data;
        const char* parameters;
    };
    // The less obvious rules: parameters come out sorted by key, so new_version precedes
    // old_version. Floats use the shortest digits, 83.456 rather than the digits of the widened
    // double, and whole ones keep ".0". Each invalid UTF-8 byte here becomes a replacement
    // character, and NaN becomes null because JSON has no such number.
    const Case cases[] = {
        {{{"version", 3}}, R"({"version": 3})"},
        {{{"old_version", -1}, {"new_version", 2}}, R"({"new_version": 2, "old_version": -1})"},
        {{{"Time", 83.456f}}, R"({"Time": 83.456})"},
        {{{"Time", 0.1f}}, R"({"Time": 0.1})"},
        {{{"Time", 12.0f}}, R"({"Time": 12.0})"},
        {{{"won", true}}, R"({"won": true})"},
        {{{"won", false}}, R"({"won": false})"},
        {{{"side", std::string("RED")}}, R"({"side": "RED"})"},
        {{{"Summary", std::string("NORMAL_2_win")}, {"Time", 9.5f}, {"Margin", 5}},
         R"({"Margin": 5, "Summary": "NORMAL_2_win", "Time": 9.5})"},
        {{{"quote\"d", std::string("line\nbreak\tand \\ slash")}},
         R"({"quote\"d": "line\nbreak\tand \\ slash"})"},
        {{{"name", std::string("ユーザー")}}, R"({"name": "ユーザー"})"},
        {{{"bad", std::string("\xff\xfe")}}, R"({"bad": "��"})"},
        {{{"Time", std::nanf("")}}, R"({"Time": null})"},
    };
    for (const Case& c : cases) {
        const std::string line = AnalyticsUtility::FormatLine("T", "E", c.data);
        EXPECT_EQ(line, std::string(R"({"time": "T", "name": "E", "parameters": )") + c.parameters + "}");
        // A raw line break in a value would split one event over two lines of the file, so it must
        // be written as an escape.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
}

// Switches the process to another time zone for one scope and puts the former one back at its end.
// TZ belongs to the whole process, so two of these must not overlap on different threads.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // Copied into a string because the pointer from getenv may no longer be valid after
        // setenv.
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ; conversions such as localtime_r are not required
        // to do so themselves.
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_old.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_old.c_str(), 1);
        tzset();
    }

private:
    std::string m_old;
};

// POSIX zone strings count hours west of UTC, so their sign is the reverse of the printed offset:
// "JST-9" gives +09:00 and "NST3:30" gives -03:30. From 22:13:20 UTC, nine hours on is 07:13:20
// the next day, and three and a half hours back is 18:43:20. UTC itself is written +00:00, not Z.
TEST(AnalyticsLine, TimeIsLocalIso8601WithTheOffset) {
    const auto when = std::chrono::system_clock::from_time_t(1700000000);  // 2023-11-14 22:13:20 UTC
    {
        ScopedTimeZone utc("UTC0");
        EXPECT_EQ(AnalyticsUtility::LocalTimeText(when), "2023-11-14T22:13:20+00:00");
    }
    {
        ScopedTimeZone japan("JST-9");
        EXPECT_EQ(AnalyticsUtility::LocalTimeText(when), "2023-11-15T07:13:20+09:00");
    }
    {
        ScopedTimeZone newfoundland("NST3:30");
        EXPECT_EQ(AnalyticsUtility::LocalTimeText(when), "2023-11-14T18:43:20-03:30");
    }
}

TEST(AnalyticsEvents, EachOverloadAppendsOneLineAndLogsIt) {
    ServiceTestWorld t;
    engine::LogCapture log;
    struct Sent {
        Result result;
        const char* name;
        const char* parameters;
    };
    // The events are sent while this list is built, and a braced list is evaluated from left to
    // right, so entry i matches line i of the file. The "RED" entry also guards the overloads: a
    // string literal converts to bool more readily than to std::string, which would write true.
    const std::vector<Sent> sent = {
        {AnalyticsUtility::CustomEvent("MenuControl_ClickLog"), "MenuControl_ClickLog", "{}"},
        {AnalyticsUtility::CustomEvent("CreateSaveData", "version", 1), "CreateSaveData", R"({"version":1})"},
        {AnalyticsUtility::CustomEvent("E_float", "Time", 1.25f), "E_float", R"({"Time":1.25})"},
        {AnalyticsUtility::CustomEvent("E_bool", "flag", true), "E_bool", R"({"flag":true})"},
        {AnalyticsUtility::CustomEvent("GC_Dealing_Start", "side", "RED"), "GC_Dealing_Start",
         R"({"side":"RED"})"},
        {AnalyticsUtility::CustomEvent("E_string", "s", std::string("x")), "E_string", R"({"s":"x"})"},
        {AnalyticsUtility::CustomEvent("UpdateSaveData", {{"old_version", 1}, {"new_version", 2}}),
         "UpdateSaveData", R"({"new_version":2,"old_version":1})"},
    };
    const auto lines = t.ReadLines(t.folder.path / "events.jsonl");
    ASSERT_EQ(lines.size(), sent.size());
    // The time is the real clock's, so only its shape can be checked.
    const std::regex isoTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)");
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].result.m_eResult, Result::OK);
        // The ordered type keeps the keys as they stand in the file; plain json would sort them
        // and "time" would no longer come first.
        const auto event = nlohmann::ordered_json::parse(lines[i]);
        ASSERT_EQ(event.size(), 3u);
        EXPECT_EQ(event.begin().key(), "time");
        EXPECT_TRUE(std::regex_match(event["time"].get<std::string>(), isoTime)) << lines[i];
        EXPECT_EQ(event["name"], sent[i].name);
        // dump() writes no spaces, which is why the expected parameters are compact here, unlike
        // the text in the file.
        EXPECT_EQ(event["parameters"].dump(), sent[i].parameters);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Analytics: " + lines[i]));
    }
}

TEST(AnalyticsEvents, ASingleIntegerParameterIsADictionaryOfOneEntry) {
    ServiceTestWorld t;
    AnalyticsUtility::CustomEvent("CreateSaveData", "version", 7);
    const auto event = nlohmann::json::parse(t.ReadLines(t.folder.path / "events.jsonl").at(0));
    ASSERT_TRUE(event["parameters"].is_object());
    EXPECT_EQ(event["parameters"].size(), 1u);
    EXPECT_EQ(event["parameters"]["version"], 7);
}

TEST(AnalyticsEvents, WithoutADataFolderOnlyTheLogHearsOfIt) {
    // The world is told to use no data folder, but the temporary folder still exists and can be
    // checked for stray files.
    ServiceTestWorld t(false);
    engine::LogCapture log;
    EXPECT_EQ(AnalyticsUtility::CustomEvent("InAppReview").m_eResult, Result::LOG_ONLY);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(t.folder.path));
}

TEST(AnalyticsEvents, AnEmptyNameIsNotSent) {
    ServiceTestWorld t;
    EXPECT_EQ(AnalyticsUtility::CustomEvent("").m_eResult, Result::INVALID_NAME);
    // The name is refused before the file is created, so not even an empty file remains.
    EXPECT_FALSE(std::filesystem::exists(t.folder.path / "events.jsonl"));
}

TEST(AnalyticsEvents, AFileThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
    ServiceTestWorld t;
    std::filesystem::create_directory(t.folder.path / "events.jsonl");  // a folder where the file should be
    engine::LogCapture log;
    EXPECT_EQ(AnalyticsUtility::CustomEvent("MenuControl_ClickConfig").m_eResult, Result::NOT_WRITTEN);
    // The event still reaches the log first; the warning about the file is the second line.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::Warning);
}

TEST(AnalyticsEvents, LinesOfEarlierRunsAreKept) {
    ServiceTestWorld t;
    // The temporary stream closes at the end of this statement, so the line is in the file before
    // the next event is appended.
    std::ofstream(t.folder.path / "events.jsonl")
        << R"({"time": "T", "name": "Earlier", "parameters": {}})" << '\n';
    AnalyticsUtility::CustomEvent("Later");
    const auto lines = t.ReadLines(t.folder.path / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "Earlier");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "Later");
}

TEST(AnalyticsEvents, ALineCutOffByAnEarlierCrashIsDroppedAndTheNextStandsAlone) {
    ServiceTestWorld t;
    // The second line has no closing line break. Appending straight after it would join the new
    // event to the fragment and leave neither readable, so two whole lines must remain: the
    // earlier event and the new one.
    std::ofstream(t.folder.path / "events.jsonl")
        << R"({"time": "T", "name": "Earlier", "parameters": {}})" << '\n'
        << R"({"time": "T", "name": "Cut", "param)";
    engine::LogCapture log;
    EXPECT_EQ(AnalyticsUtility::CustomEvent("Later").m_eResult, Result::OK);
    const auto lines = t.ReadLines(t.folder.path / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "Earlier");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "Later");
    EXPECT_EQ(log.Lines().size(), 2u) << "the event's own line and one warning";
}

}  // namespace
