/*
 * Runs one function on a std::thread of its own, or inside the constructor in a wasm build, and
 * raises a flag once it returns.
 */
#include "engine/BackgroundJob.h"

#if !defined(__wasm__)
#include <thread>
#endif

namespace engine {

#if defined(__wasm__)

struct BackgroundJob::Worker {};

BackgroundJob::BackgroundJob(std::function<void()> work) {
    work();
    m_done = true;
}

BackgroundJob::~BackgroundJob() = default;

bool BackgroundJob::RunsOnAThread() {
    return false;
}

#else

struct BackgroundJob::Worker {
    std::thread thread;
};

BackgroundJob::BackgroundJob(std::function<void()> work) : m_worker(std::make_unique<Worker>()) {
    m_worker->thread = std::thread([this, work = std::move(work)] {
        work();
        // Pairs with the acquire load in Done(): a caller that sees true also sees everything the
        // work wrote before.
        m_done.store(true, std::memory_order_release);
    });
}

BackgroundJob::~BackgroundJob() {
    if (m_worker->thread.joinable()) m_worker->thread.join();
}

bool BackgroundJob::RunsOnAThread() {
    return true;
}

#endif

bool BackgroundJob::Done() const {
    return m_done.load(std::memory_order_acquire);
}

}  // namespace engine
