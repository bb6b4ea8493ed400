#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A stopwatch that writes what it measured to the log and keeps a record of
// every measurement for a summary. Development aid; reads the real clock.
class PerformanceCheck {
public:
    struct Log {
        std::int64_t m_Milliseconds = 0;
        std::string m_strComment;  // the comment with ":<ms>ms" appended
    };

    // Records in measurement order.
    static inline std::vector<Log> listLog;

    // Resets the stopwatch to zero and starts it.
    static void Start();
    // Stops it, logs "<comment>:<ms>ms" between two star lines and keeps a record.
    static void Stop(std::string_view strComment);
    static void ClearLog();
    // Logs every record with its share of the total, then the total.
    static void ShowLog();
};
