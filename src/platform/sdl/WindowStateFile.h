#pragma once

#include <filesystem>
#include <optional>

#include "platform/sdl/WindowGeometry.h"

namespace sdl {

// The desktop window's place, size and full-screen state, kept between runs
// in a small file of the data folder:
//   {"format": 1, "x": 100, "y": 80, "width": 540, "height": 960, "fullscreen": false}
class WindowStateFile {
public:
    static constexpr const char* FILE_NAME = "window.json";

    explicit WindowStateFile(std::filesystem::path folder) : m_path(std::move(folder) / FILE_NAME) {}

    // Nothing when there is no file; a file that cannot be read is reported
    // in one log line and ignored (the window then opens as new).
    std::optional<WindowState> Load() const;
    // Written whole (PosixFileSystem::WriteFileAtomically); false, with
    // one log line, when it cannot be.
    bool Save(const WindowState& state) const;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace sdl
