/*
 * Starts an Xvfb process and learns through a pipe which display number it chose. `error` must
 * point to a string, as it is written on failure.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>

bool XvfbServer::Start(const std::string& screen, std::string* error,
                       const std::vector<std::string>& options) {
    int fds[2];
    if (pipe(fds) != 0) {
        *error = "no pipe for Xvfb";
        return false;
    }
    // Only the read end is closed on exec; the server must inherit the write end to report through
    // it.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> argv = {
        "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    argv.insert(argv.end(), options.begin(), options.end());
    bool started = m_server.Start(argv, {}, "");
    // With this copy closed, read returns 0 once the server's end is gone, which ends the wait.
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        *error = "Xvfb cannot be started (is the xvfb package installed?)";
        return false;
    }
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{fds[0], POLLIN, 0};
        // The limit of 100 ms lets the loop notice a server that has ended without writing.
        if (poll(&p, 1, 100) <= 0) {
            if (!m_server.running()) break;
            continue;
        }
        char c;
        ssize_t n = read(fds[0], &c, 1);
        if (n <= 0) break;
        if (c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        m_server.Stop();
        *error = "Xvfb did not start a display";
        return false;
    }
    m_display = ":" + number;
    return true;
}
