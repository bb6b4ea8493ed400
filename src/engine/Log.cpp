/*
 * Holds the list of log sinks and passes each written line to them; the level functions all end in
 * Write. LogCapture is built on top of this: it registers a sink that appends to its own vector,
 * and takes it out again when destroyed. Sinks run synchronously, so a line has reached all of
 * them when Write returns.
 */
#include "engine/Log.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

// Created on first use, so logging and adding sinks work during static initialization.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int g_nextSinkId = 1;

}  // namespace

void Log::Write(LogLevel level, std::string_view text, const GameObject*) {
    LogLine line{level, std::string(text)};
    // A sink may remove itself while being called; iterate over a copy.
    auto sinks = Sinks();
    // A sink removed during this loop may still get the current line; one added gets only later
    // lines.
    for (auto& entry : sinks)
        entry.sink(line);
}

void Log::Info(std::string_view text, const GameObject* context) {
    Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const GameObject* context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const GameObject* context) {
    Write(LogLevel::Error, text, context);
}

int Log::AddSink(Sink sink) {
    int id = g_nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

// The sink holds this object's address, so the capture must stay where it was built.
LogCapture::LogCapture() : m_sink(Log::AddSink([this](const LogLine& line) { m_lines.push_back(line); })) {}

// Runs before the members are destroyed, so no later line can reach a vector that is gone.
LogCapture::~LogCapture() {
    Log::RemoveSink(m_sink);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

// Compares whole texts: "disk full" is not counted for "disk".
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when a
    // new level is missing above.
    return "?";
}

}  // namespace engine
