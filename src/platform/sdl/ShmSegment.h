#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

struct xcb_connection_t;

namespace sdl {

// Memory shared with an X server through MIT-SHM: a memory file of this
// process mapped here, its descriptor handed to the server (which maps it
// too and reads images from it). No other process can reach it, and it
// goes away with the last of the two mappings. Its pages are had on a
// thread of its own meanwhile, so that the first frame copied into it does
// not stop at each of them.
class ShmSegment {
public:
    // `bytes` of memory attached to `connection`'s server. The attach is
    // sent, not waited for: a refusal arrives later as an error on the
    // connection. Null where the memory cannot be had.
    static std::unique_ptr<ShmSegment> Create(xcb_connection_t* connection, std::size_t bytes);
    // Detaches (the server does so after the requests sent before) and
    // unmaps this process's mapping, once its pages are had.
    ~ShmSegment();
    ShmSegment(const ShmSegment&) = delete;
    ShmSegment& operator=(const ShmSegment&) = delete;

    // The segment's name on the connection.
    std::uint32_t id() const { return m_id; }
    std::uint8_t* bytes() const { return m_bytes; }
    std::size_t size() const { return m_size; }

private:
    ShmSegment(xcb_connection_t* connection, std::uint32_t id, std::uint8_t* bytes, std::size_t size)
        : m_connection(connection), m_id(id), m_bytes(bytes), m_size(size) {}

    xcb_connection_t* m_connection;
    std::uint32_t m_id;
    std::uint8_t* m_bytes;
    std::size_t m_size;
    std::thread m_prefault;
};

}  // namespace sdl
