/*
 * Sends a window's surface to the X server through shared buffers on a connection of its own. Open
 * checks that the surface's bytes can be put unchanged and makes the first buffers. Present copies
 * the changed parts into a buffer the server is not reading, asks for them to be put and marks the
 * buffer in flight; the completion event, taken in by Handle, frees it again. A failure while
 * presenting goes through Lose, which sets m_lost for good, and from then on Present and Finish
 * return false so that the caller can turn to another way.
 */
#include "platform/sdl/X11ShmPresenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"

namespace sdl {

namespace {

// XCB allocates replies with malloc and leaves them to the caller, so they are released with free,
// not delete.
template <typename Reply>
struct FreeReply {
    void operator()(Reply* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply<Reply>>;

// Memory can be handed to the server only over a local socket, and a server
// on another machine could not map it anyway.
bool IsLocalSocket(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
           address.ss_family == AF_UNIX;
}

// Searches every depth of every screen. The result points into the connection's setup data, so it
// must not be freed or used after the connection is closed.
const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id) {
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
             xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
                 xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id) return visuals.data;
    return nullptr;
}

// Whether the server's images of `depth` have 32-bit pixels in rows padded
// to 32 bits, in this machine's byte order: the surface's rows as they are.
bool ImagesAreFourBytePixels(const xcb_setup_t* setup, std::uint8_t depth) {
    const std::uint8_t hostOrder =
        SDL_BYTEORDER == SDL_LIL_ENDIAN ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    // With another byte order each pixel would need its bytes swapped, which the plain copy in
    // Present does not do.
    if (setup->image_byte_order != hostOrder) return false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    return false;
}

// Holds SIGPIPE back while the connection is written to, and discards one
// that came of it: a display that went away is a lost connection to report,
// not a signal that ends the program.
class PipeSignalHold {
public:
    // The mask is changed for the calling thread only. A SIGPIPE already pending is remembered,
    // since it came from elsewhere and is not this object's to discard.
    PipeSignalHold() {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
        sigset_t pending;
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
    }
    ~PipeSignalHold() {
        sigset_t pending;
        if (!m_wasPending && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            // With a zero timeout this takes the pending signal without blocking. It has to happen
            // before the old mask is restored, or the signal would be delivered at that moment.
            const timespec zero{};
            sigtimedwait(&m_pipe, nullptr, &zero);
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    PipeSignalHold(const PipeSignalHold&) = delete;
    PipeSignalHold& operator=(const PipeSignalHold&) = delete;

private:
    sigset_t m_pipe{};
    sigset_t m_old{};
    bool m_wasPending = false;
};

}  // namespace

// Gives null, with the reason in `why` if that is not null, as soon as one condition is not met.
// Whatever was set up by then is released by the presenter's destructor.
std::unique_ptr<X11ShmPresenter> X11ShmPresenter::Open(SDL_Window* window, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return std::unique_ptr<X11ShmPresenter>();
    };
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to know its layout, so it is filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return fail("the window is not on an X11 display");
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || surface->format->BytesPerPixel != 4)
        return fail("the window's surface has no 32-bit pixels");

    std::unique_ptr<X11ShmPresenter> presenter(new X11ShmPresenter());
    presenter->m_window = window;
    presenter->m_xwindow = static_cast<std::uint32_t>(info.info.x11.window);
    // The display SDL's own connection went to.
    xcb_connection_t* c = xcb_connect(DisplayString(info.info.x11.display), nullptr);
    // Stored before the error test: XCB returns a connection object even on failure, and the
    // destructor must disconnect that one too.
    presenter->m_connection = c;
    if (xcb_connection_has_error(c)) return fail("no second connection to the display");
    if (!IsLocalSocket(xcb_get_file_descriptor(c))) return fail("the display is not on this machine");
    // This answer is cached by the connection and belongs to it, so it is not put into a ReplyPtr.
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present) return fail("the display has no shared memory (MIT-SHM)");
    // The server assigns each extension's event numbers at run time, so the completion's number is
    // worked out here for Handle.
    presenter->m_completionEvent = static_cast<std::uint8_t>(shm->first_event + XCB_SHM_COMPLETION);

    // The questions go together: one wait for the server.
    const auto versionAsked = xcb_shm_query_version(c);
    const auto attributesAsked = xcb_get_window_attributes(c, presenter->m_xwindow);
    const auto geometryAsked = xcb_get_geometry(c, presenter->m_xwindow);
    ReplyPtr<xcb_shm_query_version_reply_t> version(xcb_shm_query_version_reply(c, versionAsked, nullptr));
    ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, attributesAsked, nullptr));
    ReplyPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryAsked, nullptr));
    if (!version || !attributes || !geometry) return fail("the display did not describe the window");
    if (version->major_version < 1 || (version->major_version == 1 && version->minor_version < 2))
        return fail("the display's shared memory is older than MIT-SHM 1.2");

    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_visualtype_t* visual = FindVisual(setup, attributes->visual);
    // SDL's surface holds the pixel values of the window's visual (true or
    // direct colour), which are put as they are.
    if (!visual || visual->red_mask != surface->format->Rmask ||
        visual->green_mask != surface->format->Gmask || visual->blue_mask != surface->format->Bmask)
        return fail("the window's surface does not hold the display's pixels");
    presenter->m_depth = geometry->depth;
    if (!ImagesAreFourBytePixels(setup, presenter->m_depth))
        return fail("the display's images are not of 32-bit pixels in this machine's order");

    presenter->m_gc = xcb_generate_id(c);
    const std::uint32_t noExposures = 0;
    // Without this the puts could bring exposure events, which Handle has no use for.
    xcb_create_gc(c, presenter->m_gc, presenter->m_xwindow, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // The buffers for the window's size are made now, before the first
    // frame is drawn.
    presenter->m_width = surface->w;
    presenter->m_height = surface->h;
    presenter->m_buffers.reserve(kBuffers);
    // A segment that cannot be made is no failure yet: FreeBuffer tries again when a frame needs
    // one.
    for (int i = 0; i < kFirstBuffers && surface->w > 0 && surface->h > 0; ++i)
        if (auto segment = ShmSegment::Create(c, static_cast<std::size_t>(surface->w) * 4 * surface->h))
            presenter->m_buffers.push_back(Buffer{std::move(segment), false});
    return presenter;
}

X11ShmPresenter::~X11ShmPresenter() {
    // The segments go first, while the connection they were made on is still open.
    m_buffers.clear();
    // Closing the connection frees the context and the segments' names.
    if (m_connection) xcb_disconnect(m_connection);
}

// True means the frame was handed over, or that there was nothing to show, not that it is on
// screen yet; Finish waits for that. False means the connection is lost and the frame may not have
// arrived.
bool X11ShmPresenter::Present(const SDL_Rect* parts, int count) {
    if (m_lost) return false;
    const PipeSignalHold hold;
    // Asked for at every frame, because SDL replaces the surface when the window's size changes.
    const SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface || !surface->pixels || surface->format->BytesPerPixel != 4) {
        Lose("the window has no surface");
        return false;
    }
    if (surface->w != m_width || surface->h != m_height) {
        // A resized window has a new surface, and new buffers of its size
        // (once the server has read the old ones, so that nothing sent
        // before arrives after).
        if (!Finish()) return false;
        m_buffers.clear();
        m_width = surface->w;
        m_height = surface->h;
    }
    if (m_width <= 0 || m_height <= 0) return true;
    // The put request carries positions as signed 16-bit numbers, so a larger size would not
    // survive the casts below.
    if (m_width > 32767 || m_height > 32767) {
        Lose("the window is wider or taller than an image can be");
        return false;
    }

    const SDL_Rect whole{0, 0, m_width, m_height};
    if (!parts || count <= 0) {
        parts = &whole;
        count = 1;
    }
    m_parts.clear();
    for (int i = 0; i < count; ++i) {
        SDL_Rect clipped;
        // Clipping keeps the copy inside both the surface and the buffer. In a window 540 wide, a
        // part at x 530 with width 20 is cut to width 10; one wholly outside is dropped.
        if (SDL_IntersectRect(&parts[i], &whole, &clipped)) m_parts.push_back(clipped);
    }
    if (m_parts.empty()) return true;
    Buffer* buffer = FreeBuffer();
    if (!buffer) return false;

    // Rows in the buffer are packed, while the surface's may be longer (pitch), so they are copied
    // row by row. At width 540 a row takes 2160 bytes, and x 10 starts 40 bytes into it.
    const std::size_t stride = static_cast<std::size_t>(m_width) * 4;
    const auto* source = static_cast<const std::uint8_t*>(surface->pixels);
    // Only the parts are brought up to date; the rest of the buffer may hold an older frame, which
    // does no harm because just these parts are put.
    for (const SDL_Rect& part : m_parts)
        for (int y = part.y; y < part.y + part.h; ++y)
            std::memcpy(buffer->segment->bytes() + static_cast<std::size_t>(y) * stride +
                            static_cast<std::size_t>(part.x) * 4,
                        source + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch) +
                            static_cast<std::size_t>(part.x) * 4,
                        static_cast<std::size_t>(part.w) * 4);
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        const SDL_Rect& part = m_parts[i];
        // The server handles a connection's requests in order: the last
        // put's completion says the whole buffer has been read.
        const std::uint8_t tellWhenRead = i + 1 == m_parts.size() ? 1 : 0;
        xcb_shm_put_image(m_connection, m_xwindow, m_gc, static_cast<std::uint16_t>(m_width),
                          static_cast<std::uint16_t>(m_height), static_cast<std::uint16_t>(part.x),
                          static_cast<std::uint16_t>(part.y), static_cast<std::uint16_t>(part.w),
                          static_cast<std::uint16_t>(part.h), static_cast<std::int16_t>(part.x),
                          static_cast<std::int16_t>(part.y), m_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, tellWhenRead,
                          buffer->segment->id(), 0);
    }
    // From here until its completion arrives, the server may read the buffer at any time, so it
    // must not be written.
    buffer->inFlight = true;
    if (xcb_flush(m_connection) <= 0) {
        Lose("the connection to the display closed");
        return false;
    }
    return true;
}

// Blocks until the server has read every buffer sent, and returns at once when none is in flight.
// An error event also ends the loop, through m_lost.
bool X11ShmPresenter::Finish() {
    // Present may call this while holding the signal itself; the inner hold then puts back a mask
    // that still blocks it, so the nesting works.
    const PipeSignalHold hold;
    while (!m_lost && AnyInFlight()) {
        xcb_generic_event_t* event = xcb_wait_for_event(m_connection);
        if (!event) {
            Lose("the connection to the display closed");
            break;
        }
        Handle(event);
    }
    return !m_lost;
}

// Finds a buffer that may be written, in order of cost: one already free, a new one up to
// kBuffers, then a wait for the server. Null is returned only once the connection counts as lost.
// Open reserved room for kBuffers, so adding one does not move the others.
X11ShmPresenter::Buffer* X11ShmPresenter::FreeBuffer() {
    // Takes in the completions that have already arrived, so that no buffer is made or waited for
    // while one is free.
    PollEvents();
    if (m_lost) return nullptr;
    for (Buffer& buffer : m_buffers)
        if (!buffer.inFlight) return &buffer;
    if (m_buffers.size() < static_cast<std::size_t>(kBuffers)) {
        auto segment = ShmSegment::Create(m_connection, static_cast<std::size_t>(m_width) * 4 * m_height);
        if (segment) {
            m_buffers.push_back(Buffer{std::move(segment), false});
            return &m_buffers.back();
        }
        // With at least one buffer in use, failing to make another only means waiting for that
        // one.
        if (m_buffers.empty()) {
            Lose("no memory to share with the display");
            return nullptr;
        }
    }
    // Counted once per wait, however many events it takes until a buffer is free.
    ++m_waits;
    while (!m_lost) {
        xcb_generic_event_t* event = xcb_wait_for_event(m_connection);
        if (!event) {
            Lose("the connection to the display closed");
            return nullptr;
        }
        Handle(event);
        for (Buffer& buffer : m_buffers)
            if (!buffer.inFlight) return &buffer;
    }
    return nullptr;
}

// Takes ownership of the event and frees it. Types other than errors and completions are ignored.
void X11ShmPresenter::Handle(xcb_generic_event_t* event) {
    // The top bit only marks events sent by another client; without it the type can be compared.
    const std::uint8_t type = event->response_type & 0x7f;
    // The puts are sent without asking for a reply, so a refused one shows up here as an event of
    // type 0.
    if (type == 0) {
        const auto* error = reinterpret_cast<const xcb_generic_error_t*>(event);
        char what[96];
        std::snprintf(what, sizeof what, "the display refused a request (error %d, request %d.%d)",
                      error->error_code, error->major_code, error->minor_code);
        Lose(what);
    } else if (type == m_completionEvent) {
        const auto* done = reinterpret_cast<const xcb_shm_completion_event_t*>(event);
        // Buffers are matched by segment, so a completion that belongs to none of them changes
        // nothing.
        for (Buffer& buffer : m_buffers)
            if (buffer.segment->id() == done->shmseg) buffer.inFlight = false;
    }
    std::free(event);
}

void X11ShmPresenter::PollEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        Handle(event);
    // Polling gives null both when no event is waiting and when the connection broke, so the two
    // are told apart here.
    if (!m_lost && xcb_connection_has_error(m_connection)) Lose("the connection to the display closed");
}

bool X11ShmPresenter::AnyInFlight() const {
    for (const Buffer& buffer : m_buffers)
        if (buffer.inFlight) return true;
    return false;
}

// Only the first reason is logged; failures that follow from it stay silent. Nothing here clears
// m_lost again.
void X11ShmPresenter::Lose(const char* what) {
    if (m_lost) return;
    m_lost = true;
    engine::Log::Warning(std::string("Frames go to the display through SDL from now on: ") + what);
}

}  // namespace sdl
