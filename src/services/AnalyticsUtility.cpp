/*
 * Turns each event into one line of JSON, logs it and then appends it to the event file. The
 * CustomEvent overloads wrap their argument in an EventData map and end in Send, which does the
 * work and reports the outcome. Logging comes before any file access, so an event that cannot be
 * stored still shows up in the log.
 */
#include "services/AnalyticsUtility.h"

#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/ShortestFloat.h"
#include "engine/World.h"

namespace {

// Dumps text as a JSON string; invalid UTF-8 is replaced, never thrown on.
std::string JsonText(std::string_view text) {
    // The indent of -1 gives compact output, and line breaks inside the text are escaped, so an
    // event stays on a single line.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A float as the shortest decimal that reads back as the same float (83.456f
// is written 83.456, not the digits of its double widening).
std::string JsonFloat(float value) {
    if (!std::isfinite(value)) return "null";  // JSON has no infinities or NaN
    return nlohmann::json(engine::ShortestFloat(value)).dump();
}

std::string JsonValue(const AnalyticsUtility::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // Floats and strings need their own branches: the library would widen a float to
            // double, and its plain dump throws on invalid UTF-8. Only int and bool reach the last
            // branch.
            if constexpr (std::is_same_v<T, float>)
                return JsonFloat(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return JsonText(v);
            else
                return nlohmann::json(v).dump();
        },
        value);
}

AnalyticsUtility::Result Send(std::string_view name, const AnalyticsUtility::EventData& eventData) {
    AnalyticsUtility::Result result;
    // Returns before the line is built, so a nameless event leaves just the warning, in neither
    // the file nor the information log.
    if (name.empty()) {
        engine::Log::Warning("Analytics: an event without a name was not sent");
        result.m_eResult = AnalyticsUtility::Result::INVALID_NAME;
        return result;
    }
    const std::string line = AnalyticsUtility::FormatLine(
        AnalyticsUtility::LocalTimeText(std::chrono::system_clock::now()), name, eventData);
    engine::Log::Info("Analytics: " + line);

    const std::filesystem::path file = AnalyticsUtility::EventFile();
    // A path that is not empty also proves that a current world exists, which the call to
    // World::Current below relies on.
    if (file.empty()) {
        result.m_eResult = AnalyticsUtility::Result::LOG_ONLY;
        return result;
    }
    engine::FileSystem& files = engine::World::Current().platform().files();
    std::string error;
    // The append is tried only if the folder step succeeded, so error describes the step that
    // failed.
    if (!files.MakeFolder(file.parent_path(), &error) || !files.AppendLine(file, line, &error)) {
        engine::Log::Warning("Analytics: the event was not kept: " + error);
        result.m_eResult = AnalyticsUtility::Result::NOT_WRITTEN;
    }
    return result;
}

}  // namespace

std::filesystem::path AnalyticsUtility::EventFile() {
    // Uses the lookup that may give null, so events can be sent while no world exists; they then
    // go to the log only.
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return {};
    const std::filesystem::path folder = world->platform().dataFolder();
    return folder.empty() ? std::filesystem::path() : folder / FILE_NAME;
}

std::string AnalyticsUtility::FormatLine(std::string_view time, std::string_view name,
                                         const EventData& eventData) {
    std::string parameters = "{";
    bool first = true;
    // The map iterates in key order, so parameters come out sorted by name: b = 1 and a = true
    // give {"a": true, "b": 1}.
    for (const auto& [key, value] : eventData) {
        if (!first) parameters += ", ";
        first = false;
        parameters += JsonText(key) + ": " + JsonValue(value);
    }
    parameters += "}";
    return "{\"time\": " + JsonText(time) + ", \"name\": " + JsonText(name) +
           ", \"parameters\": " + parameters + "}";
}

std::string AnalyticsUtility::LocalTimeText(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    // The date and time take 19 characters and n marks their end, where the offset is then written
    // over the terminator.
    std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    long offset = local.tm_gmtoff / 60;  // minutes east of UTC
    // The sign is taken before the division into hours, which would lose it for offsets under an
    // hour. For example, -12600 seconds are -210 minutes, giving '-', then 210 / 60 = 3 and 210 %
    // 60 = 30, so "-03:30".
    const char sign = offset < 0 ? '-' : '+';
    offset = std::labs(offset);
    std::snprintf(text + n, sizeof text - n, "%c%02ld:%02ld", sign, offset / 60, offset % 60);
    return text;
}

AnalyticsUtility::Result AnalyticsUtility::CustomEvent(std::string_view name) {
    return Send(name, {});
}

AnalyticsUtility::Result AnalyticsUtility::CustomEvent(std::string_view name, const EventData& eventData) {
    return Send(name, eventData);
}

AnalyticsUtility::Result AnalyticsUtility::CustomEvent(std::string_view name, std::string_view argName,
                                                       int value) {
    return Send(name, {{std::string(argName), value}});
}

AnalyticsUtility::Result AnalyticsUtility::CustomEvent(std::string_view name, std::string_view argName,
                                                       float value) {
    return Send(name, {{std::string(argName), value}});
}

AnalyticsUtility::Result AnalyticsUtility::CustomEvent(std::string_view name, std::string_view argName,
                                                       bool value) {
    return Send(name, {{std::string(argName), value}});
}

AnalyticsUtility::Result AnalyticsUtility::CustomEvent(std::string_view name, std::string_view argName,
                                                       std::string_view value) {
    // Copies the text into a std::string, the only text type Value holds, so the map does not
    // depend on the caller's buffer.
    return Send(name, {{std::string(argName), std::string(value)}});
}

AnalyticsUtility::Result AnalyticsUtility::CustomEvent(std::string_view name, std::string_view argName,
                                                       const char* value) {
    // Null becomes an empty string, because a string_view must not be built from a null pointer.
    return CustomEvent(name, argName, std::string_view(value ? value : ""));
}
