#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace os {

// The sign that one copy of the game writes a data folder: an advisory lock
// (flock) on the file "speed.lock" in it, held while the copy runs. The
// system drops the lock of a process that ends in any way, killed or not, so
// a lock never outlives its holder and never blocks the next start.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "speed.lock";

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // The folder's lock, or nothing when another process holds it (then
    // `holder` gets its process id when it wrote one, else 0) or the lock
    // file cannot be opened (`error` says why, `holder` is -1).
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, pid_t* holder,
                                                   std::string* error = nullptr);

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace os
