/*
 * Starts child programs with fork or posix_spawn and reaps them by polling waitpid. A long-lived
 * child is tracked by its pid and a stored exit status; running() is where that status gets filled
 * in, and Wait, Signal and Stop all go through it. Run is separate: it keeps its state in locals,
 * collects the child's output through a pipe and returns when the child has ended or been killed
 * at the deadline.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace {

// Entries named in `extra` are dropped first and appended afterwards, so a name never appears
// twice: with DISPLAY=:0 inherited and DISPLAY=:99 in `extra`, only DISPLAY=:99 remains.
std::vector<std::string> Environment(const std::map<std::string, std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        auto name = entry.substr(0, entry.find('='));
        if (!extra.count(name)) env.push_back(entry);
    }
    for (const auto& [name, value] : extra)
        env.push_back(name + "=" + value);
    return env;
}

// The result points into `strings`, which must outlive it and stay unmodified. The closing null is
// the end marker exec expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Exit code 3 gives 3; death by SIGKILL (9) gives -9.
int Decode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return -1;
}

}  // namespace

ChildProcess::~ChildProcess() {
    Stop();
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                         const std::filesystem::path& logFile) {
    // All allocation happens before the fork, because the child may not allocate between fork and
    // exec.
    std::vector<std::string> args = argv;
    std::vector<std::string> environment = Environment(env);
    auto argp = Pointers(args);
    auto envp = Pointers(environment);
    std::string log = logFile.empty() ? "/dev/null" : logFile.string();
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec. The child goes when
        // the test does, even when the test dies without cleaning up (a
        // virtual display left behind would live on).
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Had the parent died before prctl took effect, no death signal would ever come; a changed
        // parent pid reveals that.
        if (getppid() != parent) _exit(127);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        int in = open("/dev/null", O_RDONLY);
        if (out < 0 || in < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execvpe(argp[0], argp.data(), envp.data());
        // Reached only when exec failed. Start has already returned true by then, so the caller
        // sees this as exit status 127.
        _exit(127);
    }
    m_pid = pid;
    m_status.reset();
    return true;
}

// Reaps the child as a side effect. Once the status is stored, waitpid is not called again for
// this pid. A waitpid error also counts as not running, but stores no status.
bool ChildProcess::running() {
    if (m_pid <= 0 || m_status) return false;
    int status = 0;
    pid_t r = waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid) {
        m_status = Decode(status);
        return false;
    }
    return r == 0;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        // Checked after running(), so even a zero timeout polls once.
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_status;
}

void ChildProcess::Signal(int signal) {
    // A reaped pid can be reused by the system, so the signal is sent only after running()
    // confirms the child.
    if (running()) kill(m_pid, signal);
}

void ChildProcess::Stop() {
    if (!running()) return;
    kill(m_pid, SIGTERM);
    if (!Wait(std::chrono::seconds(5))) {
        kill(m_pid, SIGKILL);
        // Collects the killed child, which would otherwise stay a zombie.
        Wait(std::chrono::seconds(5));
    }
}

ChildProcess::Result ChildProcess::Run(const std::vector<std::string>& argv,
                                       const std::map<std::string, std::string>& env,
                                       std::chrono::milliseconds timeout) {
    Result result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return result;
    std::vector<std::string> args = argv;
    std::vector<std::string> environment = Environment(env);
    auto argp = Pointers(args);
    auto envp = Pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on descriptor 1 loses close-on-exec and survives into the program, while both
    // original pipe ends close at exec.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return result;
    }
    // Without this, a silent child would block read and the deadline would never be checked.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    auto end = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        char buffer[4096];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            result.output.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            // Output written between the last empty read and the exit is still in the pipe.
            while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
                result.output.append(buffer, static_cast<std::size_t>(n));
            result.status = Decode(status);
            break;
        }
        if (std::chrono::steady_clock::now() >= end) {
            kill(pid, SIGKILL);
            // `status` is not decoded here, so a timeout leaves result.status at -1 along with the
            // output read so far.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    close(fds[0]);
    return result;
}
