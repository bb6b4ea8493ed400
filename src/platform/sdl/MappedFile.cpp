/*
 * Opens a file as one read-only block, by mapping it or, failing that, by reading it whole. The
 * flag m_mapped records which way was taken, because the destructor has to give the memory back
 * the same way.
 */
#include "platform/sdl/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace sdl {

std::shared_ptr<const MappedFile> MappedFile::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size <= 0) {
        ::close(fd);
        return nullptr;
    }
    std::shared_ptr<MappedFile> file(new MappedFile);
    file->m_size = static_cast<std::size_t>(info.st_size);
    // The mapping outlasts the descriptor, which is closed below in either case.
    void* mapped = ::mmap(nullptr, file->m_size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped != MAP_FAILED) {
        file->m_data = static_cast<const unsigned char*>(mapped);
        file->m_mapped = true;
    } else {
        auto* copy = new unsigned char[file->m_size];
        std::size_t done = 0;
        while (done < file->m_size) {
            const ssize_t n = ::read(fd, copy + done, file->m_size - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // Handed over before the length is checked, so resetting after a short read frees the
        // copy.
        file->m_data = copy;
        if (done != file->m_size) file.reset();
    }
    ::close(fd);
    return file;
}

MappedFile::~MappedFile() {
    if (m_mapped)
        ::munmap(const_cast<unsigned char*>(m_data), m_size);
    else
        delete[] m_data;
}

}  // namespace sdl
