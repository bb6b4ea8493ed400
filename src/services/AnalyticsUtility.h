#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

// Custom events of what the player does. Each event is one JSON object on
// its own line of "events.jsonl" in the data folder,
//     {"time": "2025-01-02T03:04:05+09:00", "name": "MenuControl_ClickVSGame", "parameters": {}}
// appended and flushed at once, and also an information line of the log.
// Without a data folder events go to the log only.
class AnalyticsUtility {
public:
    using Value = std::variant<int, float, bool, std::string>;
    using EventData = std::map<std::string, Value, std::less<>>;

    // The outcome of one call. The game never looks at it.
    class Result {
    public:
        enum E_RESULT : int {
            OK,            // written to the file and the log
            LOG_ONLY,      // no data folder: the log line only
            INVALID_NAME,  // an empty event name: nothing sent
            NOT_WRITTEN,   // the file could not be written (the log line was)
            NUM
        };
        E_RESULT m_eResult = OK;
    };

    static constexpr const char* FILE_NAME = "events.jsonl";

    static Result CustomEvent(std::string_view name);
    static Result CustomEvent(std::string_view name, const EventData& eventData);
    static Result CustomEvent(std::string_view name, std::string_view argName, int value);
    static Result CustomEvent(std::string_view name, std::string_view argName, float value);
    static Result CustomEvent(std::string_view name, std::string_view argName, bool value);
    static Result CustomEvent(std::string_view name, std::string_view argName, std::string_view value);
    // Keeps a text literal a string (it would otherwise convert to bool).
    static Result CustomEvent(std::string_view name, std::string_view argName, const char* value);

    // The event's line, without the line break.
    static std::string FormatLine(std::string_view time, std::string_view name, const EventData& eventData);
    // Local time in ISO 8601 with the offset from UTC, to the second.
    static std::string LocalTimeText(std::chrono::system_clock::time_point when);
    // The file of the current world's data folder; empty when there is none.
    static std::filesystem::path EventFile();
};
