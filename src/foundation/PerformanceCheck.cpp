/*
 * Times one stretch of work at a time with a stopwatch shared by the whole program, and reports it
 * to the log. Start restarts the watch; Stop freezes it, logs the reading and appends it to
 * listLog, from which ShowLog later derives the shares. Because there is only one watch, a Start
 * before the previous Stop discards the measurement in progress.
 */
#include "foundation/PerformanceCheck.h"

#include <chrono>
#include <cstdio>

#include "engine/Log.h"

namespace {

// The one stopwatch, millisecond resolution.
struct Stopwatch {
    using Clock = std::chrono::steady_clock;
    Clock::time_point started{};
    Clock::duration elapsed{};
    bool running = false;

    void Restart() {
        elapsed = {};
        started = Clock::now();
        running = true;
    }
    void Stop() {
        // A second Stop without a Restart leaves elapsed unchanged, so PerformanceCheck::Stop
        // called twice in a row records the same reading again.
        if (!running) return;
        elapsed += Clock::now() - started;
        running = false;
    }
    std::int64_t Milliseconds() const {
        auto total = elapsed + (running ? Clock::now() - started : Clock::duration{});
        // The cast truncates, so 1.9 ms reads as 1.
        return std::chrono::duration_cast<std::chrono::milliseconds>(total).count();
    }
};

Stopwatch g_sw;

}  // namespace

void PerformanceCheck::Start() {
    g_sw.Restart();
}

void PerformanceCheck::Stop(std::string_view strComment) {
    g_sw.Stop();
    std::int64_t ms = g_sw.Milliseconds();
    std::string text = std::string(strComment) + ":" + std::to_string(ms) + "ms";
    engine::Log::Info("**********PERFORMANCE CHECK**********");
    engine::Log::Info(text);
    engine::Log::Info("*************************************");
    listLog.push_back({ms, text});
}

void PerformanceCheck::ClearLog() {
    listLog.clear();
}

void PerformanceCheck::ShowLog() {
    std::int64_t total = 0;
    // The total has to be known before the first line is written: records of 30 and 10 ms give 40,
    // hence 75.00% and 25.00%.
    for (const auto& record : listLog)
        total += record.m_Milliseconds;
    engine::Log::Info("**********PERFORMANCE CHECK LOG**********");
    for (std::size_t i = 0; i < listLog.size(); ++i) {
        const Log& record = listLog[i];
        // With nothing measured at all every share reads 0.00%.
        float share =
            total != 0 ? static_cast<float>(record.m_Milliseconds) / static_cast<float>(total) : 0.0f;
        char head[64];
        std::snprintf(head, sizeof head, "Log %04zu: ", i);
        char percent[64];
        std::snprintf(percent, sizeof percent, "%.2f%%", static_cast<double>(share) * 100.0);
        engine::Log::Info(std::string(head) + std::to_string(record.m_Milliseconds) + "ms(" + percent + ") " +
                          record.m_strComment);
    }
    engine::Log::Info("Total Milliseconds:" + std::to_string(total) + "ms");
    engine::Log::Info("*****************************************");
}
