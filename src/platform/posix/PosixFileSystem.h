#pragma once

#include <sys/types.h>

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FileSystem.h"

namespace os {

// The engine's files on a POSIX system. Whole-file writes go to a temporary
// file of this process in the target's own folder, which is synced, renamed
// over the target, and the folder synced, so a crash or a failure leaves the
// old file or the new one, never a part; two processes never share a
// temporary name. The system calls that can fail while writing are virtual
// so that a test can make them fail.
class PosixFileSystem : public engine::FileSystem {
public:
    std::optional<std::string> ReadFile(const Path& path, std::string* error = nullptr,
                                        std::size_t limit = kNoLimit) override;
    bool WriteFileAtomically(const Path& path, std::string_view bytes, std::string* error = nullptr) override;
    bool AppendLine(const Path& path, std::string_view line, std::string* error = nullptr) override;
    bool MakeFolder(const Path& path, std::string* error = nullptr) override;
    CopyResult CopyFile(const Path& from, const Path& to, std::string* error = nullptr) override;
    bool IsFile(const Path& path) override;
    bool RemoveFile(const Path& path, std::string* error = nullptr) override;

    // Cuts off a last line without its line break (left by a crash in the
    // middle of a write), so that every line of the file is whole; true when
    // there was none or it is gone (also for a missing file).
    bool CutUnfinishedLine(const Path& path, std::string* error = nullptr);

    // Where a write to `path` lands: the file a chain of symbolic links ends
    // at (which may not exist yet), or `path` itself when it is no link.
    // Nothing when the chain loops or cannot be read.
    static std::optional<Path> WriteTarget(const Path& path, std::string* error = nullptr);
    // The temporary name this process writes `target`'s new content under.
    static Path TemporaryName(const Path& target);

protected:
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Sync(int fd);
    virtual int Rename(const char* from, const char* to);

private:
    // Writes everything, retrying short writes; false with errno set.
    bool WriteAll(int fd, std::string_view bytes);
};

}  // namespace os
