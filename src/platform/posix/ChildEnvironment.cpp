/*
 * Keeps one atomic pointer that replaces environ for child processes; release and acquire make the
 * array's contents visible across threads.
 */
#include "platform/posix/ChildEnvironment.h"

#include <unistd.h>

#include <atomic>

namespace os {

namespace {

std::atomic<char**> g_childEnvironment{nullptr};

}  // namespace

char** ChildEnvironment() {
    char** environment = g_childEnvironment.load(std::memory_order_acquire);
    return environment ? environment : environ;
}

void SetChildEnvironment(char** environment) {
    g_childEnvironment.store(environment, std::memory_order_release);
}

}  // namespace os
