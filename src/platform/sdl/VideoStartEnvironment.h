#pragma once

namespace sdl {

// The environment SDL's video system starts in, for as long as this lives.
//
// SDL's X11 keyboard set-up opens an input method, which reads and parses the
// locale's whole Compose table (thousands of key sequences, most of the
// video system's start); this game reads keys, never typed text, so the table
// is an empty one (XCOMPOSEFILE, which Wayland's xkbcommon also reads). In a
// session without a D-Bus session bus, SDL's connection to it would autolaunch
// one: a fork and dbus-launch looked for along the PATH, and at worst a bus
// daemon left behind; there the address is one that fails at once, as SDL's
// uses of the bus (the screensaver, input method services) would without one.
//
// The environment is the process's own: every library reads it, on any
// thread, without a lock. So it is made while the process has no other thread
// (before the threads that load the fonts and the sound output start) and kept
// until they are gone, never swapped under a running thread. The programs the
// game starts meanwhile (a browser, the clipboard tool) are given the
// environment as it was (os::ChildEnvironment).
class VideoStartEnvironment {
public:
    static constexpr const char* kComposeFile = "/dev/null";
    static constexpr const char* kNoSessionBus = "unix:path=/dev/null";

    // Only while the process has a single thread.
    VideoStartEnvironment();
    // The environment as it was; only once the threads that started meanwhile
    // are gone.
    ~VideoStartEnvironment();
    VideoStartEnvironment(const VideoStartEnvironment&) = delete;
    VideoStartEnvironment& operator=(const VideoStartEnvironment&) = delete;

private:
    char** m_saved = nullptr;
    bool m_swapped = false;
};

}  // namespace sdl
