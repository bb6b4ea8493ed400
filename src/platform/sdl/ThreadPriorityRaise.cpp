/*
 * Walks the process's threads once, on a background thread, and asks SDL to raise each one that
 * runs below the wanted priority, counting the outcomes in atomics that may be read meanwhile.
 */
#include "platform/sdl/ThreadPriorityRaise.h"

#include <SDL.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace sdl {

ThreadPriorityRaise::ThreadPriorityRaise() {
    try {
        m_thread = std::thread(&ThreadPriorityRaise::Run, this);
    } catch (const std::system_error&) {
        // No thread to spare: everything runs as before.
    }
}

ThreadPriorityRaise::~ThreadPriorityRaise() {
    Wait();
}

void ThreadPriorityRaise::Wait() {
    if (m_thread.joinable()) m_thread.join();
}

void ThreadPriorityRaise::Run() {
    const long self = syscall(SYS_gettid);
    std::error_code ec;
    // With an error code given, a directory that can't be opened yields an empty loop instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        const std::string name = entry.path().filename().string();
        char* end = nullptr;
        const long tid = std::strtol(name.c_str(), &end, 10);
        if (!end || *end != '\0' || tid <= 0 || tid == self) continue;
        // getpriority may return -1 as a true nice value, so only errno tells a failure, such as a
        // thread that has ended since it was listed.
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
        if (errno != 0 || nice <= kNice) continue;
        // setpriority where the limits allow, else the realtime service.
        if (SDL_LinuxSetThreadPriority(tid, kNice) == 0)
            ++m_raised;
        else
            ++m_refused;
    }
}

}  // namespace sdl
