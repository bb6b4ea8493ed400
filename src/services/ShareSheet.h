#pragma once

#include <string>
#include <string_view>

// Sharing a result: through the platform's share sheet where it has one (the
// browser's). The desktop has none: the text and the link go to the
// clipboard, the picture is kept in the "shares" folder of the data folder,
// and a note on screen says what was done.
class ShareSheet {
public:
    static constexpr const char* SHARES_FOLDER = "shares";

    // True when anything was shared (the share sheet took it, the clipboard
    // took the text or the picture was kept).
    static bool Share(std::string_view text, std::string_view link, std::string_view imagePath);
    static bool Share(std::string_view text, std::string_view link);

    // The text and the link as the clipboard gets them.
    static std::string ClipboardText(std::string_view text, std::string_view link);
    // Copies the picture into the shares folder under a new name of the
    // current local time; the copy's path, or empty when it could not be kept.
    static std::string KeepPicture(std::string_view imagePath);
};
