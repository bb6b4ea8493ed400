#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/ShmSegment.h"

struct SDL_Rect;
struct SDL_Window;

namespace sdl {

// Sends what SDL's software renderer drew into an X11 window's surface to
// the display through shared memory, on a connection of its own (so that
// its completion events never reach SDL's event loop), and never waits for
// the server while it has a free buffer.
//
// The window's surface keeps the picture from frame to frame; each present
// copies the parts to be shown into a shared buffer the server is not
// reading and puts them from there. A buffer stays in flight until the
// server says it has read it: the next present takes another, and waits
// only when every buffer is still being read. Two are made at the start; a
// third only for a server that once fell two frames behind (a busy
// machine), so that one late frame of the server's is not one of the
// game's. The connection is flushed, never synchronised.
class X11ShmPresenter {
public:
    static constexpr int kFirstBuffers = 2;
    static constexpr int kBuffers = 3;

    // Null, with the reason in `why`, unless `window` is on an X11 display
    // reached through a local socket whose server has MIT-SHM 1.2 or later
    // (memory handed over as a file descriptor), and the window's surface
    // holds pixels exactly as the window's visual has them.
    static std::unique_ptr<X11ShmPresenter> Open(SDL_Window* window, std::string* why);
    ~X11ShmPresenter();
    X11ShmPresenter(const X11ShmPresenter&) = delete;
    X11ShmPresenter& operator=(const X11ShmPresenter&) = delete;

    // Sends `parts` of the window's surface (all of it when `count` is 0).
    // False once the connection is lost or the server refused a request:
    // nothing is sent after that, and what was sent may not have arrived.
    bool Present(const SDL_Rect* parts, int count);
    // Waits until the server has read every buffer sent; false when lost.
    bool Finish();
    bool lost() const { return m_lost; }
    // Presents that had to wait for a buffer the server was still reading.
    int waits() const { return m_waits; }

private:
    struct Buffer {
        std::unique_ptr<ShmSegment> segment;
        bool inFlight = false;
    };

    X11ShmPresenter() = default;
    // A buffer of the current size the server is not reading: a new one
    // while there are fewer than kBuffers, else the first to come back.
    // Null when lost.
    Buffer* FreeBuffer();
    void Handle(xcb_generic_event_t* event);
    void PollEvents();
    bool AnyInFlight() const;
    void Lose(const char* what);

    SDL_Window* m_window = nullptr;
    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_xwindow = 0;
    std::uint32_t m_gc = 0;
    std::uint8_t m_depth = 0;
    std::uint8_t m_completionEvent = 0;
    int m_width = 0;
    int m_height = 0;
    std::vector<Buffer> m_buffers;
    std::vector<SDL_Rect> m_parts;
    bool m_lost = false;
    int m_waits = 0;
};

}  // namespace sdl
