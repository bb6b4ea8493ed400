/*
 * Carries out file operations with direct system calls and reports a failure as a return value
 * plus an optional text naming the path, the step and the system's reason. Replacing a file first
 * resolves links to the real target, then fills a temporary file beside it and renames that into
 * place. Appending works on the file itself, so it first cuts off an unfinished last line and
 * takes its own line back if the write fails. Both, and copying, send their bytes through
 * WriteAll, whose failures leave errno set; callers must save errno before closing, deleting or
 * truncating anything.
 */
#include "platform/posix/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>

#include "engine/Log.h"

namespace os {
namespace {

// Bounds the walk in WriteTarget, so links that point at each other end in an error. A chain of 39
// links still resolves, as the 40th look finds the file; one of 40 links is reported as a loop.
constexpr int kMaxLinkHops = 40;

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Builds texts such as "/data/prefs.json cannot be opened: Permission denied". The error number is
// passed by value, so building the strings cannot change it.
std::string Reason(const engine::FileSystem::Path& path, std::string_view what, int err) {
    return path.string() + " " + std::string(what) + ": " + std::strerror(err);
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // Two owners of one descriptor would close it twice, and the second close could hit a file
    // opened since under the same number.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now; the result of close(2).
    int Close() {
        // The member is cleared before closing so that the destructor does not close the number
        // again, even when close reports an error.
        const int fd = m_fd;
        m_fd = -1;
        return fd >= 0 ? ::close(fd) : 0;
    }

private:
    int m_fd;
};

// Where the last line break of the first `size` bytes of `fd` ends (0 when
// there is none); nothing when the file cannot be read.
std::optional<off_t> EndOfLastLine(int fd, off_t size) {
    // Searches backwards in blocks, so a long file with a short last line costs one read. For
    // 10000 bytes the blocks start at 5904, 1808 and 0.
    char buffer[4096];
    off_t end = size;
    while (end > 0) {
        const off_t start =
            end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
        const ssize_t n = ::pread(fd, buffer, static_cast<std::size_t>(end - start), start);
        // A short read means an error or a file that shrank meanwhile; the buffer then does not
        // hold the whole block, so no position is given.
        if (n != end - start) return std::nullopt;
        // The result is one past the line break: in the five bytes "ab\ncd" the break is at 2, so
        // 3 is returned and "ab\n" is what would be kept.
        for (ssize_t i = n - 1; i >= 0; --i)
            if (buffer[i] == '\n') return start + i + 1;
        end = start;
    }
    return 0;
}

}  // namespace

ssize_t PosixFileSystem::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int PosixFileSystem::Sync(int fd) {
    return ::fsync(fd);
}

int PosixFileSystem::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

// write may accept only part of the data: if 4 of 10 bytes are taken, the view shrinks to the
// other 6 and the loop goes on. An interrupted call is repeated, and empty input succeeds without
// any call.
bool PosixFileSystem::WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = Write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write that takes nothing without reporting an error would repeat forever. errno is set
        // by hand because callers build their message from it.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::optional<std::string> PosixFileSystem::ReadFile(const Path& path, std::string* error,
                                                     std::size_t limit) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        SetError(error, Reason(path, "cannot be opened", errno));
        return std::nullopt;
    }
    // Examining the open descriptor rather than the path makes sure that the checks apply to the
    // very file that is read.
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        SetError(error, Reason(path, "cannot be examined", errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        SetError(error, path.string() + " is not a regular file");
        return std::nullopt;
    }
    // Refuses an oversized file before memory is reserved for it; a file of exactly `limit` bytes
    // is accepted.
    if (static_cast<std::uint64_t>(info.st_size) > limit) {
        SetError(error, path.string() + " is larger than " + std::to_string(limit) + " bytes (" +
                            std::to_string(info.st_size) + ")");
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, Reason(path, "cannot be read", errno));
            return std::nullopt;
        }
        if (n == 0) break;
        // The file can grow after its size was taken, so the limit is checked again for each
        // block. With a limit of 100, a file examined at 90 bytes that delivers 110 is refused
        // here.
        if (text.size() + static_cast<std::size_t>(n) > limit) {
            SetError(error, path.string() + " is larger than " + std::to_string(limit) + " bytes");
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

std::optional<engine::FileSystem::Path> PosixFileSystem::WriteTarget(const Path& path, std::string* error) {
    Path current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        // A name that cannot be examined is returned as it stands: a missing file is a valid
        // target that the write will create, and other problems show up when the temporary file is
        // created.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        char buffer[PATH_MAX];
        // readlink adds no terminating zero, so the text is built from the returned length.
        const ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer - 1);
        if (n < 0) {
            SetError(error, Reason(current, "is a link that cannot be read", errno));
            return std::nullopt;
        }
        const Path target(std::string(buffer, static_cast<std::size_t>(n)));
        // A relative link counts from the folder of the link, not from the working directory:
        // "../b/p.json" found in /a becomes /a/../b/p.json.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    SetError(error, path.string() + " is a loop of symbolic links");
    return std::nullopt;
}

// The name stays in the target's folder because rename cannot cross file systems. The process
// number separates processes and the counter separates writes within one, as in
// "prefs.json.tmp-4711-0". JsonFilePreferenceStore reads the process number back out of this form
// when it removes leftovers, so the two must change together.
engine::FileSystem::Path PosixFileSystem::TemporaryName(const Path& target) {
    static std::atomic<unsigned> counter{0};
    Path temporary = target;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    return temporary;
}

bool PosixFileSystem::WriteFileAtomically(const Path& path, std::string_view bytes, std::string* error) {
    // Renaming over a symbolic link would replace the link by a plain file, so the write is aimed
    // at the file it leads to.
    const std::optional<Path> target = WriteTarget(path, error);
    if (!target) return false;
    const Path temporary = TemporaryName(*target);
    // A new file is private to the player; a replaced one keeps its permissions.
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.get() < 0) {
        SetError(error, Reason(temporary, "cannot be created", errno));
        return false;
    }
    struct stat old {};
    // st_mode also holds the file type, which the mask removes. fchmod, unlike the mode given to
    // open, is not narrowed by the process's umask.
    if (::stat(target->c_str(), &old) == 0) ::fchmod(fd.get(), old.st_mode & 07777);

    // Names the first step that failed; null means that all went well so far. The rename depends
    // on it, so content that was not fully written, synced and closed never replaces the old file.
    const char* step = nullptr;
    if (!WriteAll(fd.get(), bytes))
        step = "cannot be written";
    else if (Sync(fd.get()) != 0)
        step = "cannot be flushed to disk";
    // Saved now because closing may change errno. When no step has failed the value is stale, but
    // it is used only together with `step`.
    int err = errno;
    // Closing comes before the rename because some file systems report a write error only at this
    // point.
    if (fd.Close() != 0 && !step) {
        step = "cannot be closed";
        err = errno;
    }
    if (!step && Rename(temporary.c_str(), target->c_str()) != 0) {
        step = "cannot be renamed over the old file";
        err = errno;
    }
    // Up to here only the temporary file was touched, so deleting it leaves the old file as it
    // was.
    if (step) {
        ::unlink(temporary.c_str());
        SetError(error, Reason(temporary, step, err));
        return false;
    }
    // The rename is an entry in the folder, which needs its own sync to survive a power cut. A
    // bare file name has an empty parent path, hence ".".
    const Path folder = target->has_parent_path() ? target->parent_path() : Path(".");
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Not every file system can sync a folder; the new file is in place
    // already, so this is no reason to call the write failed.
    if (dir.get() >= 0 && Sync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
        engine::Log::Warning("Files: the folder " + folder.string() +
                             " cannot be flushed: " + std::strerror(errno));
    return true;
}

namespace {

// Cuts a last line that has no line break (one a crash left unfinished) off
// the open file; `size` is the file's size afterwards.
bool CutUnfinishedTail(int fd, const engine::FileSystem::Path& path, off_t& size, std::string* error) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        SetError(error, Reason(path, "cannot be examined", errno));
        return false;
    }
    size = info.st_size;
    // An empty file has no last byte to look at and no line to cut.
    if (size == 0) return true;
    char last = '\n';
    // One byte decides the usual case; the search for the previous line break runs only when the
    // file does not end in one.
    if (::pread(fd, &last, 1, size - 1) != 1) {
        SetError(error, Reason(path, "cannot be read", errno));
        return false;
    }
    if (last == '\n') return true;
    // For the four bytes "a\nbc" the last whole line ends at 2, so the file is cut to 2 bytes and
    // the warning counts 2. Without any line break the file becomes empty.
    const std::optional<off_t> whole = EndOfLastLine(fd, size);
    if (!whole || ::ftruncate(fd, *whole) != 0) {
        SetError(error, Reason(path, "ends in an unfinished line that cannot be cut off", errno));
        return false;
    }
    engine::Log::Warning("Files: " + path.string() + " ended in an unfinished line of " +
                         std::to_string(size - *whole) + " bytes, which was cut off");
    size = *whole;
    return true;
}

}  // namespace

bool PosixFileSystem::CutUnfinishedLine(const Path& path, std::string* error) {
    Descriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (fd.get() < 0) {
        // The file is opened without O_CREAT, so a missing one is not created and counts as having
        // nothing to cut.
        if (errno == ENOENT) return true;
        SetError(error, Reason(path, "cannot be opened", errno));
        return false;
    }
    off_t size = 0;
    return CutUnfinishedTail(fd.get(), path, size, error);
}

bool PosixFileSystem::AppendLine(const Path& path, std::string_view line, std::string* error) {
    // The tail check needs read access as well. O_APPEND puts the write at the file's current end,
    // so the new line starts right where an unfinished one was cut off.
    Descriptor fd(::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        SetError(error, Reason(path, "cannot be opened", errno));
        return false;
    }
    off_t size = 0;
    // Without this the new line would be joined to the unfinished one. `size` is also the length
    // that a failed write is rolled back to.
    if (!CutUnfinishedTail(fd.get(), path, size, error)) return false;
    // Text and line break go out in one buffer, so a write that stops early lacks the break and
    // the next append recognises the remainder as unfinished.
    std::string whole(line);
    whole += '\n';
    if (!WriteAll(fd.get(), whole)) {
        const int err = errno;
        // Nothing of a line that did not fit stays behind.
        if (::ftruncate(fd.get(), size) != 0)
            engine::Log::Error("Files: " + path.string() + " keeps part of a line: " + std::strerror(errno));
        SetError(error, Reason(path, "cannot take the line", err));
        return false;
    }
    return true;
}

bool PosixFileSystem::MakeFolder(const Path& path, std::string* error) {
    std::error_code code;
    std::filesystem::create_directories(path, code);
    // What counts is that the folder exists afterwards: create_directories also returns false when
    // the folder was there before, which is a success here.
    if (std::filesystem::is_directory(path, code)) return true;
    SetError(error, path.string() + " cannot be made a folder" + (code ? ": " + code.message() : ""));
    return false;
}

engine::FileSystem::CopyResult PosixFileSystem::CopyFile(const Path& from, const Path& to,
                                                         std::string* error) {
    // The source is read completely before the target is created, so an unreadable source leaves
    // no empty target behind.
    const std::optional<std::string> bytes = ReadFile(from, error);
    if (!bytes) return CopyResult::Failed;
    // O_EXCL makes the check and the creation one step, so an existing target is never
    // overwritten. A symbolic link at `to` counts as existing even when its own target is missing.
    Descriptor fd(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (fd.get() < 0) {
        // Kept in a variable because building the message may change errno before the comparison
        // with EEXIST.
        const int err = errno;
        SetError(error, Reason(to, "cannot be created", err));
        return err == EEXIST ? CopyResult::TargetExists : CopyResult::Failed;
    }
    int err = 0;
    if (!WriteAll(fd.get(), *bytes)) err = errno;
    if (fd.Close() != 0 && err == 0) err = errno;
    // O_EXCL guarantees that this call created the target, so removing the incomplete copy cannot
    // delete an earlier file.
    if (err != 0) {
        ::unlink(to.c_str());
        SetError(error, Reason(to, "cannot be written", err));
        return CopyResult::Failed;
    }
    return CopyResult::Copied;
}

bool PosixFileSystem::IsFile(const Path& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts as a file; a folder, a missing path
    // or a link without a target does not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PosixFileSystem::RemoveFile(const Path& path, std::string* error) {
    // A file that is already gone counts as removed, so the call can be repeated. unlink deletes a
    // symbolic link itself and leaves its target alone.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    SetError(error, Reason(path, "cannot be deleted", errno));
    return false;
}

}  // namespace os
