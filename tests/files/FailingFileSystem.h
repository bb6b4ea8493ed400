#pragma once

#include <cerrno>
#include <cstddef>

#include "platform/posix/PosixFileSystem.h"

// The real file layer, with a write, a flush or a rename that fails on demand
// the way a full disk or a broken device makes them fail.
class FailingFileSystem : public os::PosixFileSystem {
public:
    enum class Fault { None, Write, ShortWriteThenFull, Sync, Rename };
    Fault fault = Fault::None;

protected:
    ssize_t Write(int fd, const void* data, std::size_t size) override {
        if (fault == Fault::Write) {
            errno = EIO;
            return -1;
        }
        if (fault == Fault::ShortWriteThenFull) {
            // Half of the bytes fit, then the disk is full.
            if (m_wroteHalf) {
                errno = ENOSPC;
                return -1;
            }
            m_wroteHalf = true;
            return PosixFileSystem::Write(fd, data, size / 2 > 0 ? size / 2 : size);
        }
        return PosixFileSystem::Write(fd, data, size);
    }
    int Sync(int fd) override {
        if (fault == Fault::Sync) {
            errno = EIO;
            return -1;
        }
        return PosixFileSystem::Sync(fd);
    }
    int Rename(const char* from, const char* to) override {
        if (fault == Fault::Rename) {
            errno = EXDEV;
            return -1;
        }
        return PosixFileSystem::Rename(from, to);
    }

private:
    bool m_wroteHalf = false;
};
