#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Platform.h"
#include "engine/WebAddress.h"
#include "platform/posix/PosixFileSystem.h"

// The desktop's operating-system services: a data folder given by the
// program and its files, web addresses opened by the desktop's URL opener, the clipboard
// through the usual command-line tools, and notes shown on screen.
// Programs are started directly with an argument vector, never through a
// shell, so no text taken from a scene or a user is ever parsed as a command.
class DesktopPlatform : public engine::Platform {
public:
    // Starts `argv` (argv[0] looked up in PATH). With `input`, the text is
    // written to the program's standard input. With `wait`, returns whether it
    // ran and exited with status 0; otherwise whether it was started.
    using Spawner =
        std::function<bool(const std::vector<std::string>& argv, const std::string* input, bool wait)>;

    // An empty `spawner` starts real processes (SpawnProcess).
    explicit DesktopPlatform(std::filesystem::path dataFolder, Spawner spawner = {});

    std::filesystem::path dataFolder() const override { return m_dataFolder; }
    engine::FileSystem& files() override { return m_files; }
    // Opens http and https addresses only; anything else is refused and logged.
    bool OpenURL(std::string_view url) override;
    bool SetClipboardText(std::string_view text) override;
    // Logs the note and shows it for a few seconds over every scene.
    void ShowNote(std::string_view text) override;

    // The program that receives clipboard text on its standard input; empty
    // (the default) picks wl-copy, xclip or xsel, whichever the display has.
    void SetClipboardCommand(std::vector<std::string> argv) { m_clipboardCommand = std::move(argv); }

    // Whether OpenURL accepts the address: an http or https scheme (any
    // letter case) at the very start, "://" and a host, and no white space or
    // control characters anywhere.
    static bool IsOpenableURL(std::string_view url) { return engine::IsOpenableURL(url); }
    // The real process starter used when no spawner is given.
    static bool SpawnProcess(const std::vector<std::string>& argv, const std::string* input, bool wait);
    // The full path of an executable found in PATH.
    static std::optional<std::filesystem::path> FindInPath(std::string_view program);

    static constexpr double kNoteSeconds = 4.0;

private:
    std::vector<std::string> ClipboardCommand() const;

    std::filesystem::path m_dataFolder;
    os::PosixFileSystem m_files;
    Spawner m_spawner;
    std::vector<std::string> m_clipboardCommand;
};
