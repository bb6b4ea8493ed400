/*
 * Supplies the fallbacks for a platform that overrides nothing: files are refused, links and notes
 * go to the log, and the clipboard call reports failure.
 */
#include "engine/Platform.h"

#include "engine/Log.h"

namespace engine {

FileSystem& Platform::files() {
    static NoFileSystem none;
    return none;
}

bool Platform::OpenURL(std::string_view url) {
    Log::Info(std::string("OpenURL (no browser on this platform): ") + std::string(url));
    return false;
}

bool Platform::SetClipboardText(std::string_view) {
    return false;
}

void Platform::ShowNote(std::string_view text) {
    Log::Info(text);
}

}  // namespace engine
