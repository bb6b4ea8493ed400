#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

// The game's program run as a child process with its standard output read
// line by line (standard error passes through to the test's).
class RunBinary {
public:
    explicit RunBinary(std::vector<std::string> args) {
        args.insert(args.begin(), SPEED_BINARY);
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_out = fds[0];
    }
    ~RunBinary() {
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            Wait();
        }
        if (m_out >= 0) close(m_out);
    }
    RunBinary(const RunBinary&) = delete;
    RunBinary& operator=(const RunBinary&) = delete;

    bool started() const { return m_pid > 0; }

    // Reads what the program printed for up to `seconds`; returns the
    // complete lines read so far. Stops early when the output ends.
    const std::vector<std::string>& ReadFor(double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!m_eof) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{m_out, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            ssize_t n = read(m_out, buffer, sizeof buffer);
            if (n <= 0) {
                m_eof = true;
                break;
            }
            m_partial.append(buffer, static_cast<std::size_t>(n));
            for (auto nl = m_partial.find('\n'); nl != std::string::npos; nl = m_partial.find('\n')) {
                m_lines.push_back(m_partial.substr(0, nl));
                m_partial.erase(0, nl + 1);
            }
        }
        return m_lines;
    }

    // Reads until the program ends (or the time is up) and returns its exit
    // status, or -1 when it did not end in time.
    int Finish(double seconds) {
        ReadFor(seconds);
        if (!m_eof) return -1;
        return Wait();
    }

    void Kill() {
        if (m_pid > 0 && !m_reaped) kill(m_pid, SIGKILL);
        Wait();
    }

    const std::vector<std::string>& lines() const { return m_lines; }

private:
    int Wait() {
        if (m_pid <= 0) return -1;
        if (!m_reaped) {
            waitpid(m_pid, &m_status, 0);
            m_reaped = true;
        }
        return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
    }

    pid_t m_pid = -1;
    int m_out = -1;
    int m_status = 0;
    bool m_reaped = false;
    bool m_eof = false;
    std::string m_partial;
    std::vector<std::string> m_lines;
};
