#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// Where the desktop keeps its lasting data: $XDG_DATA_HOME/<app id>/, or
// ~/.local/share/<app id>/ when that variable is unset or not an absolute
// path; "--data-dir DIR" on the command line replaces both.
class DataFolder {
public:
    // The folder given with "--data-dir DIR" or "--data-dir=DIR" (the last one
    // wins); nothing when the option is absent or has no value.
    static std::optional<std::filesystem::path> FromArguments(const std::vector<std::string>& args);

    // The folder to use; empty when neither an override, XDG_DATA_HOME nor
    // HOME gives one.
    static std::filesystem::path Resolve(std::string_view applicationId,
                                         const std::optional<std::filesystem::path>& override = std::nullopt);

    // Creates the folder and its parents when missing and checks that it is
    // a folder the program may write into. On failure returns false and puts
    // a sentence naming the folder and the reason into `error`.
    static bool Prepare(const std::filesystem::path& folder, std::string* error = nullptr);
};

}  // namespace os
