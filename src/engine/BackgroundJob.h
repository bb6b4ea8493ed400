#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace engine {

// One piece of work run off the frame thread, such as encoding a picture.
// The work must not touch the scene, the log or anything else the frames
// use; it keeps what it needs by value and reports back through its own
// state, which the frame thread reads once Done() holds. Where the platform
// has no threads (the browser's module) the work runs at once, inside the
// constructor. Destroying an unfinished job waits for it.
class BackgroundJob {
public:
    explicit BackgroundJob(std::function<void()> work);
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob();

    bool Done() const;

    // Whether this build runs jobs on a thread of their own.
    static bool RunsOnAThread();

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
    std::atomic<bool> m_done{false};
};

}  // namespace engine
