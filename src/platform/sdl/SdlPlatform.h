#pragma once

#include <filesystem>
#include <string_view>

#include "platform/posix/DesktopPlatform.h"

namespace sdl {

// The desktop platform of the windowed game. The clipboard goes through the
// desktop's clipboard program when there is one (the text then stays after
// the game ends) and through the window system otherwise, so a share is
// copied even where neither wl-copy, xclip nor xsel is installed.
class SdlPlatform : public DesktopPlatform {
public:
    explicit SdlPlatform(std::filesystem::path dataFolder, Spawner spawner = {});

    bool SetClipboardText(std::string_view text) override;

    // Whether the desktop has a clipboard program for the display in use.
    static bool HasClipboardProgram();
};

}  // namespace sdl
