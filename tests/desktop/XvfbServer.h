#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"

// A virtual X display for a test, on a display number the server picks
// itself (so parallel tests never collide).
class XvfbServer {
public:
    // False, with the reason, when Xvfb is missing or does not come up.
    // `options` go to the server as well (such as "-extension NAME").
    bool Start(const std::string& screen, std::string* error, const std::vector<std::string>& options = {});
    // ":<n>", empty before a successful Start.
    const std::string& display() const { return m_display; }
    void Stop() { m_server.Stop(); }

private:
    ChildProcess m_server;
    std::string m_display;
};
