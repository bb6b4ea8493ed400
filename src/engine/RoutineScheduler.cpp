/*
 * Runs coroutines for behaviours from one list of entries. Start takes over a coroutine, lists it
 * and resumes it at once; ResumeReady later walks the list and resumes those whose wait Ready
 * finds over. Resume then looks at how the routine left off: a stopped one goes to Kill, an ended
 * one to Finish, which also wakes the routines waiting on it. Kill frees the coroutine but leaves
 * its entry listed as stopped, and Sweep erases such entries later. While SetInFrame(true) holds,
 * the Stop methods leave that erasing to a separate call of Sweep.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : m_entries)
        if (e->handle) e->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, std::string name, Routine routine) {
    // From here the scheduler holds the coroutine, so a refused start has to destroy it.
    auto handle = routine.Release();
    if (!handle) return {};
    if (!owner.IsAttached() || owner.gameObject().IsDestroyed() || !owner.gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object is inactive: " +
                   (owner.IsAttached() ? owner.gameObject().name() : std::string("?")));
        handle.destroy();
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->owner = &owner;
    entry->name = std::move(name);
    entry->handle = handle;
    // Entries are held by pointer, so this reference outlives a growth of m_entries when the
    // routine starts others during its first run.
    Entry& ref = *entry;
    m_entries.push_back(std::move(entry));
    Resume(ref);
    return {ref.id};
}

RoutineHandle RoutineScheduler::StartChild(coro::coroutine_handle<Routine::promise_type> parent,
                                           Routine child) {
    // Finds the parent's entry to give the child the same owner. The loop must end with the call,
    // since Start appends to the list being walked.
    for (auto& e : m_entries)
        if (e->handle == parent) return Start(*e->owner, {}, std::move(child));
    return {};
}

void RoutineScheduler::Resume(Entry& entry) {
    if (entry.stopped || !entry.handle || entry.handle.done()) return;
    // Marks the routine as on the stack: Kill then does not destroy it, and Sweep does not erase
    // its entry.
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    // Tested before done(): a routine that stopped itself is only killed, so Finish neither logs
    // for it nor wakes its waiters. Those go on in a later pass, through Ready.
    if (entry.stopped) {
        Kill(entry);
        return;
    }
    if (entry.handle.done()) {
        Finish(entry);
        return;
    }
    // Every wait begins here, when the routine suspends.
    if (entry.handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame) m_endOfFrameWaits = true;
}

void RoutineScheduler::Finish(Entry& entry) {
#if defined(__cpp_exceptions)
    // (A build without exceptions, the browser's, never stores one.)
    if (auto error = entry.handle.promise().error) {
        entry.handle.promise().error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine ended by an exception: ") + e.what());
        } catch (...) {
            Log::Error("routine ended by an exception");
        }
    }
#endif
    // Killed before the waiters run, so that IsRunning already answers false for this routine when
    // they resume.
    Kill(entry);
    // Whoever waits on this routine goes on at once.
    std::uint64_t id = entry.id;
    // Walked by index with the size read each time, because a resumed waiter may start routines
    // and grow the list.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& other = *m_entries[i];
        if (other.stopped || other.running || !other.handle || other.handle.done()) continue;
        auto& w = other.handle.promise().wait;
        if (w.kind == RoutineWait::Kind::Routine && w.routine == id) Resume(other);
    }
}

bool RoutineScheduler::Ready(const RoutineWait& w, std::uint64_t frame, double now, bool endOfFrame) const {
    if (endOfFrame) return w.kind == RoutineWait::Kind::EndOfFrame;
    // A wait stamped with this frame or a later one is not over yet: one stamped 7 is first
    // considered in frame 8. End-of-frame waits are answered above, without this test.
    if (w.frame >= frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Seconds:
            // Sums of frame times carry rounding; a wait never slips a frame for it.
            return now + 1e-7 >= w.until;
        case RoutineWait::Kind::Until:
            return w.done && w.done();
        case RoutineWait::Kind::Routine:
            // Covers what Finish does not wake: a wait on a routine that was stopped, or that had
            // ended before the wait began.
            return !IsRunning(w.routine);
        case RoutineWait::Kind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeReady(std::uint64_t frame, double now, bool endOfFrame) {
    if (endOfFrame) {
        if (!m_endOfFrameWaits) return;
        // Set again by a wait begun from here on, or by one left waiting.
        m_endOfFrameWaits = false;
    }
    // Routines started during this pass wait for the next one.
    std::size_t count = m_entries.size();
    // The second bound matters when a resumed routine stops others outside a frame, as the list
    // may then shrink below count.
    for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
        Entry& e = *m_entries[i];
        if (e.stopped || e.running || !e.handle || e.handle.done()) continue;
        const RoutineWait& wait = e.handle.promise().wait;
        if (e.owner->gameObject().IsDestroyed() || e.owner->gameObject().pausedInHierarchy()) {
            // This wait was passed over, so the flag goes up again; otherwise later end-of-frame
            // passes would return early and never reach it.
            if (wait.kind == RoutineWait::Kind::EndOfFrame) m_endOfFrameWaits = true;
            continue;
        }
        if (Ready(wait, frame, now, endOfFrame)) Resume(e);
    }
}

void RoutineScheduler::DelaySecondsWaits(const GameObject& root, double seconds) {
    for (auto& e : m_entries) {
        if (e->stopped || !e->handle || e->handle.done() || !e->owner->gameObject().IsUnder(root)) continue;
        RoutineWait& wait = e->handle.promise().wait;
        // The deadline is an absolute game time, so a wait until 12.0 delayed by 3 seconds ends at
        // 15.0.
        if (wait.kind == RoutineWait::Kind::Seconds) wait.until += seconds;
    }
}

void RoutineScheduler::Sweep() {
    if (m_stoppedCount == 0) return;
    std::erase_if(m_entries, [this](const std::unique_ptr<Entry>& e) {
        // A routine still on the stack keeps its entry and stays counted, so the next Sweep does
        // not return early.
        if (!e->stopped || e->running) return false;
        if (e->handle) e->handle.destroy();
        --m_stoppedCount;
        return true;
    });
}

void RoutineScheduler::SweepOutsideFrame() {
    if (!m_inFrame) Sweep();
}

void RoutineScheduler::Kill(Entry& e) {
    // Counted once only: a routine that stops itself comes here a second time, from Resume, after
    // it has suspended.
    if (!e.stopped) ++m_stoppedCount;
    e.stopped = true;
    // A routine that stops itself is still on the stack: its frame is freed
    // once it has suspended.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Stop(const Behaviour& owner, RoutineHandle handle) {
    for (auto& e : m_entries)
        if (e->id == handle.id && e->owner == &owner) Kill(*e);
    SweepOutsideFrame();
}

void RoutineScheduler::Stop(const Behaviour& owner, std::string_view name) {
    // Stops every routine of that name, not just the first. Children have an empty name, so their
    // parent's non-empty name does not match them.
    for (auto& e : m_entries)
        if (e->owner == &owner && !e->stopped && e->name == name) Kill(*e);
    SweepOutsideFrame();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& e : m_entries)
        if (e->owner == &owner) Kill(*e);
    SweepOutsideFrame();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    // A routine suspended in a wait counts as running here, unlike in Entry::running. An id no
    // longer listed gives false.
    for (auto& e : m_entries)
        if (e->id == id) return !e->stopped && e->handle && !e->handle.done();
    return false;
}

int RoutineScheduler::RunningCount() const {
    int n = 0;
    for (auto& e : m_entries)
        if (!e->stopped) ++n;
    return n;
}

}  // namespace engine
