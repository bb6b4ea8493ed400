#pragma once

#include <atomic>
#include <thread>

namespace sdl {

// Asks, on a thread of its own, that every thread of this process run at a
// high priority: the frame thread, and the workers a frame may wait for (a
// picture it needs that a worker is making), so that on a busy machine
// neither queues behind other programs' work. Threads started later by a
// raised thread are raised with it. The system may refuse (its limits, no
// realtime service to ask over the message bus); those threads then run as
// before. Nothing waits for the answers but the destructor.
class ThreadPriorityRaise {
public:
    // The nice value asked for (SDL's high priority); threads already at it
    // or above (SDL's sound thread) are left as they are.
    static constexpr int kNice = -10;

    ThreadPriorityRaise();
    ~ThreadPriorityRaise();
    ThreadPriorityRaise(const ThreadPriorityRaise&) = delete;
    ThreadPriorityRaise& operator=(const ThreadPriorityRaise&) = delete;

    // Returns once every thread has been asked for.
    void Wait();
    // Threads raised and refused so far.
    int raised() const { return m_raised; }
    int refused() const { return m_refused; }

private:
    void Run();

    std::atomic<int> m_raised{0};
    std::atomic<int> m_refused{0};
    std::thread m_thread;
};

}  // namespace sdl
