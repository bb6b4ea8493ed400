/*
 * Settles in three steps where lasting data goes: FromArguments takes the option from the command
 * line, Resolve falls back from it to the environment, and Prepare creates the chosen folder and
 * tests it. An empty path from Resolve means that no folder was found, which Prepare turns into an
 * error.
 */
#include "platform/posix/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace os {
namespace {

std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path(value);
    // A relative value counts as unset, since it would make the folder depend on the working
    // directory.
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::optional<std::filesystem::path> DataFolder::FromArguments(const std::vector<std::string>& args) {
    static constexpr std::string_view kOption = "--data-dir";
    std::optional<std::filesystem::path> found;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == kOption) {
            // The word after the option is taken as its value whatever it looks like, and ++i
            // keeps it from being read as an option itself.
            if (i + 1 < args.size() && !args[i + 1].empty()) found = std::filesystem::path(args[++i]);
        } else if (arg.size() > kOption.size() + 1 && arg.substr(0, kOption.size()) == kOption &&
                   arg[kOption.size()] == '=') {
            found = std::filesystem::path(std::string(arg.substr(kOption.size() + 1)));
        }
    }
    return found;
}

std::filesystem::path DataFolder::Resolve(std::string_view applicationId,
                                          const std::optional<std::filesystem::path>& override) {
    if (override && !override->empty()) return *override;
    if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *xdg / applicationId;
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home / ".local" / "share" / applicationId;
    return {};
}

bool DataFolder::Prepare(const std::filesystem::path& folder, std::string* error) {
    if (folder.empty()) {
        SetError(error, "no data folder: neither --data-dir, XDG_DATA_HOME nor HOME names one");
        return false;
    }
    std::error_code ec;
    auto status = std::filesystem::status(folder, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        SetError(error, "data folder " + folder.string() + " is not a folder");
        return false;
    }
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        SetError(error, "data folder " + folder.string() + " cannot be created: " + ec.message());
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        SetError(error, "data folder " + folder.string() + " is not a folder");
        return false;
    }
    // Creating files in a folder takes both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        // Saved first, because building the message may change errno.
        int err = errno;
        SetError(error, "data folder " + folder.string() + " is not writable: " + std::strerror(err));
        return false;
    }
    return true;
}

}  // namespace os
