/*
 * Makes an anonymous memory file, maps it here and hands its descriptor to the X server. A step
 * that fails before the attach undoes the earlier ones and gives null.
 */
#include "platform/sdl/ShmSegment.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <system_error>

namespace sdl {

std::unique_ptr<ShmSegment> ShmSegment::Create(xcb_connection_t* connection, std::size_t bytes) {
    if (bytes == 0) return nullptr;
    const int fd = memfd_create("speed-frame", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        close(fd);
        return nullptr;
    }
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    const std::uint32_t id = xcb_generate_id(connection);
    // The connection closes the descriptor once it is sent; the server reads
    // only.
    xcb_shm_attach_fd(connection, id, fd, 1);
    return std::unique_ptr<ShmSegment>(
        new ShmSegment(connection, id, static_cast<std::uint8_t*>(mapped), bytes));
}

ShmSegment::~ShmSegment() {
    // The connection must still be open here. Unmapping need not wait for the detach, since the
    // server reads through a mapping of its own.
    xcb_shm_detach(m_connection, m_id);
    munmap(m_bytes, m_size);
}

}  // namespace sdl
