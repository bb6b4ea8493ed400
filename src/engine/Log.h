/*
 * Declares the log's entry points, the line handed to sinks, and a capture object that records
 * lines for its own lifetime. A line owns its text, so a sink may keep a copy after the call.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The process-wide log. Lines go to every registered sink, in registration order.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text, const GameObject* context = nullptr);
    static void Warning(std::string_view text, const GameObject* context = nullptr);
    static void Error(std::string_view text, const GameObject* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const GameObject* context = nullptr);

    // The id is the only handle for RemoveSink; dropping it leaves the sink registered until the
    // process ends.
    [[nodiscard]] static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives; tests read it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // Copying would leave two objects with one sink id, and the sink bound to only one of them.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_lines; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { m_lines.clear(); }

private:
    // Declared before m_sink so that it exists when the constructor registers the sink that writes
    // to it.
    std::vector<LogLine> m_lines;
    int m_sink;
};

const char* ToString(LogLevel level);

}  // namespace engine
