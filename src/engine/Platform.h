#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/FileSystem.h"

namespace engine {

// Operating-system services the game reaches through the engine.
class Platform {
public:
    virtual ~Platform() = default;

    virtual std::string applicationId() const { return "jp.speedcards.speed"; }
    virtual std::string productName() const { return "Speed"; }
    // Folder of lasting data (preferences, analytics, screenshots); may be empty
    // when none is usable.
    virtual std::filesystem::path dataFolder() const { return {}; }
    // The only way the game reaches files (in and under the data folder).
    // The default keeps none.
    virtual FileSystem& files();
    // Opens an http or https address in the desktop's browser.
    virtual bool OpenURL(std::string_view url);
    virtual bool SetClipboardText(std::string_view text);
    // Shows a short note on screen (the desktop's replacement for native sheets).
    virtual void ShowNote(std::string_view text);
    // Hands the text, the link and the picture (a file of files(); empty for
    // none) to the system's share sheet. False where there is none: the
    // caller then copies the text and says so itself.
    virtual bool ShareNatively(std::string_view, std::string_view, const std::filesystem::path&) {
        return false;
    }
    virtual bool HasExternalStorageWritePermission() const { return true; }
};

}  // namespace engine
