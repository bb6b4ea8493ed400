#pragma once

#include <filesystem>
#include <string_view>

#include "engine/MemoryFileSystem.h"
#include "engine/Platform.h"

namespace web {

// The browser's services: links in a new tab (http and https only, the same
// check as the desktop's), the clipboard, notes shown over the page, the
// share sheet where the browser has one (the page copies the text and says
// so where it has not), and the services' files kept in memory under a
// data folder of their own.
class WebPlatform : public engine::Platform {
public:
    static constexpr const char* kDataFolder = "/data";

    std::filesystem::path dataFolder() const override { return kDataFolder; }
    engine::FileSystem& files() override { return m_files; }
    bool OpenURL(std::string_view url) override;
    bool SetClipboardText(std::string_view text) override;
    void ShowNote(std::string_view text) override;
    bool ShareNatively(std::string_view text, std::string_view link,
                       const std::filesystem::path& picture) override;

private:
    engine::MemoryFileSystem m_files;
};

}  // namespace web
