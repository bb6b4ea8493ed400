#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A program started by a test: argument vector (no shell), extra environment
// variables on top of the test's own, output to a log file or captured.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Standard output and error go to `logFile` (appended), or are dropped
    // when it is empty. Descriptors the test opened without close-on-exec are
    // inherited. The program is ended when the calling thread ends.
    bool Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               const std::filesystem::path& logFile);
    bool running();
    pid_t pid() const { return m_pid; }
    // The exit status, or -(signal) when killed by one; nothing on timeout.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    void Signal(int signal);
    // Terminates (then kills after a grace period) if still running.
    void Stop();

    // Runs a program to its end and returns its exit status and standard output.
    struct Result {
        int status = -1;
        std::string output;
    };
    static Result Run(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20));

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};
