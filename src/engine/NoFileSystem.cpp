/*
 * Turns down file work on a platform without storage. Every operation but removal goes through one
 * helper that writes the path into the caller's error text and returns that operation's own
 * failure value; removal reports success.
 */
#include "engine/FileSystem.h"

namespace engine {
namespace {

template <typename Result>
Result Refuse(const FileSystem::Path& path, std::string* error, Result result) {
    // The caller may pass null when it does not want the text.
    if (error) *error = path.string() + ": this platform keeps no files";
    return result;
}

}  // namespace

std::optional<std::string> NoFileSystem::ReadFile(const Path& path, std::string* error, std::size_t) {
    return Refuse<std::optional<std::string>>(path, error, std::nullopt);
}

bool NoFileSystem::WriteFileAtomically(const Path& path, std::string_view, std::string* error) {
    return Refuse(path, error, false);
}

bool NoFileSystem::AppendLine(const Path& path, std::string_view, std::string* error) {
    return Refuse(path, error, false);
}

bool NoFileSystem::MakeFolder(const Path& path, std::string* error) {
    return Refuse(path, error, false);
}

// The error names the target of the copy, not its source.
FileSystem::CopyResult NoFileSystem::CopyFile(const Path&, const Path& to, std::string* error) {
    return Refuse(to, error, CopyResult::Failed);
}

bool NoFileSystem::RemoveFile(const Path&, std::string*) {
    return true;  // nothing is ever there
}

}  // namespace engine
