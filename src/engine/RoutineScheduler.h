#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Behaviour;
class GameObject;

// The running routines of a world, each owned by a behaviour. A routine runs
// at once up to its first wait when started; afterwards the frame loop
// resumes the ones whose wait is over, once in the frame and once more after
// drawing (end-of-frame waits). Stopped routines are freed when no routine is
// on the stack.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour& owner, std::string name, Routine routine);
    RoutineHandle StartChild(coro::coroutine_handle<Routine::promise_type> parent, Routine child);
    void Stop(const Behaviour& owner, RoutineHandle handle);
    void Stop(const Behaviour& owner, std::string_view name);
    void StopAll(const Behaviour& owner);
    bool IsRunning(std::uint64_t id) const;
    int RunningCount() const;

    // Resumes every routine whose wait is over; `now` is the scaled game time
    // of frame `frame`. The end-of-frame pass resumes only end-of-frame waits.
    void ResumeReady(std::uint64_t frame, double now, bool endOfFrame);
    // Lengthens the waits of seconds of the routines owned under `root`.
    void DelaySecondsWaits(const GameObject& root, double seconds);
    // Frees what was stopped. Inside a frame this waits for the frame's end.
    void Sweep();
    void SetInFrame(bool inFrame) { m_inFrame = inFrame; }

private:
    struct Entry {
        std::uint64_t id = 0;
        Behaviour* owner = nullptr;
        std::string name;
        coro::coroutine_handle<Routine::promise_type> handle;
        bool stopped = false;
        bool running = false;
    };

    bool Ready(const RoutineWait& wait, std::uint64_t frame, double now, bool endOfFrame) const;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Kill(Entry& entry);
    void SweepOutsideFrame();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::uint64_t m_nextId = 1;
    std::size_t m_stoppedCount = 0;
    bool m_inFrame = false;
    // Whether a routine may wait for the end of the frame: while none does,
    // the pass after drawing has nothing to look at.
    bool m_endOfFrameWaits = false;
};

}  // namespace engine
