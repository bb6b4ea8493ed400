#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The files of the platform's lasting storage, as the game's services use
// them. Paths are only joined by the game (std::filesystem::path is used as
// a name, never to touch the disk); everything that reaches the disk goes
// through here, so a platform without files (the browser) simply has none.
// No call throws: failure is the result, and when `error` is given it gets a
// sentence naming the file and the reason.
class FileSystem {
public:
    using Path = std::filesystem::path;

    enum class CopyResult {
        Copied,
        TargetExists,  // nothing was copied: a file of that name is there
        Failed,
    };

    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

    virtual ~FileSystem() = default;

    // Whether the files outlive the program (not so for files kept in memory).
    virtual bool lasting() const { return true; }

    // The whole content of a regular file (a symbolic link is followed); a
    // file of more than `limit` bytes is refused unread.
    virtual std::optional<std::string> ReadFile(const Path& path, std::string* error = nullptr,
                                                std::size_t limit = kNoLimit) = 0;
    // Replaces the file by one holding `bytes` so that a reader, a crash or a
    // failure at any moment finds either the old or the new content whole.
    // A symbolic link stays a link: its target is replaced.
    virtual bool WriteFileAtomically(const Path& path, std::string_view bytes,
                                     std::string* error = nullptr) = 0;
    // Adds `line` and a line break at the end of the file (created when
    // missing), whole or not at all. A last line left unfinished by an
    // earlier crash is cut off first, so every line of the file stays whole.
    virtual bool AppendLine(const Path& path, std::string_view line, std::string* error = nullptr) = 0;
    // Creates the folder and its parents; true when it is there afterwards.
    virtual bool MakeFolder(const Path& path, std::string* error = nullptr) = 0;
    // Copies a regular file to a name that is not taken yet; never replaces.
    virtual CopyResult CopyFile(const Path& from, const Path& to, std::string* error = nullptr) = 0;
    virtual bool IsFile(const Path& path) = 0;
    // Deletes the file; true when it is gone afterwards (also when it never was).
    virtual bool RemoveFile(const Path& path, std::string* error = nullptr) = 0;
};

// A platform that keeps no files: every call fails and says so.
class NoFileSystem : public FileSystem {
public:
    bool lasting() const override { return false; }
    std::optional<std::string> ReadFile(const Path& path, std::string* error = nullptr,
                                        std::size_t limit = kNoLimit) override;
    bool WriteFileAtomically(const Path& path, std::string_view bytes, std::string* error = nullptr) override;
    bool AppendLine(const Path& path, std::string_view line, std::string* error = nullptr) override;
    bool MakeFolder(const Path& path, std::string* error = nullptr) override;
    CopyResult CopyFile(const Path& from, const Path& to, std::string* error = nullptr) override;
    bool IsFile(const Path&) override { return false; }
    bool RemoveFile(const Path& path, std::string* error = nullptr) override;
};

}  // namespace engine
