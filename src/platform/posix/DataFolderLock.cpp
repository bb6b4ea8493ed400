#include "platform/posix/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace os {

DataFolderLock::~DataFolderLock() {
    // Closing the descriptor releases the lock; the file stays for the next copy.
    ::close(m_fd);
}

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, pid_t* holder,
                                                        std::string* error) {
    const std::filesystem::path file = folder / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A lock file that only the owner may write can still be locked for reading.
    if (fd < 0 && errno == EACCES) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (error) *error = file.string() + " cannot be opened: " + std::strerror(errno);
        if (holder) *holder = -1;
        return nullptr;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        if (holder) {
            char text[32] = {};
            const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            *holder = n > 0 ? static_cast<pid_t>(std::strtol(text, nullptr, 10)) : 0;
        }
        if (error)
            *error = err == EWOULDBLOCK ? file.string() + " is held by another process"
                                        : file.string() + " cannot be locked: " + std::strerror(err);
        if (err != EWOULDBLOCK && holder) *holder = -1;
        ::close(fd);
        return nullptr;
    }
    // Who holds it, for the message of a second copy; no harm when it fails.
    const std::string pid = std::to_string(::getpid()) + "\n";
    const bool recorded = ::ftruncate(fd, 0) == 0 &&
                          ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)recorded;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

}  // namespace os
