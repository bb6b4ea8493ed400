#include "engine/BehaviourSchedule.h"

#include <algorithm>
#include <cassert>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace engine {

namespace {

// Active, enabled, alive and not paused.
bool Runnable(const Behaviour& b) {
    if (!b.enabled || !b.IsAttached()) return false;
    const GameObject& o = b.gameObject();
    return o.activeInHierarchy() && !o.IsDestroyed() && !o.pausedInHierarchy();
}

// The same for an entry of the Update and LateUpdate lists, whose objects are
// active and alive (they leave the lists when hidden or destroyed): the object
// is looked at only while something is paused.
bool RunnableListed(const Behaviour& b) {
    assert(b.gameObject().activeInHierarchy() && !b.gameObject().IsDestroyed());
    return b.enabled && !b.gameObject().pausedInHierarchy();
}

}  // namespace

void BehaviourSchedule::Add(Behaviour& behaviour) {
    behaviour.m_scheduleOrder = ++m_registered;
}

void BehaviourSchedule::Awoken(Behaviour& behaviour) {
    if (behaviour.m_started) return;
    m_unstarted.Insert(&behaviour);
}

void BehaviourSchedule::ActiveChanged(Behaviour& behaviour, bool active) {
    if (active)
        Relist(behaviour);
    else
        Unlist(behaviour);
}

void BehaviourSchedule::ObjectDestroyed(Behaviour& behaviour) {
    Unlist(behaviour);
}

void BehaviourSchedule::Unlist(Behaviour& behaviour) {
    if (!behaviour.m_started || behaviour.m_unlisted) return;
    behaviour.m_unlisted = true;
    m_update.Remove(&behaviour);
    m_lateUpdate.Remove(&behaviour);
}

void BehaviourSchedule::Relist(Behaviour& behaviour) {
    if (!behaviour.m_unlisted || behaviour.gameObject().IsDestroyed()) return;
    behaviour.m_unlisted = false;
    // Back at its place: a pass under way reaches it if that place is still
    // ahead, as it would have had it stayed in the list.
    if (!behaviour.m_updateIsEmpty) m_update.Insert(&behaviour);
    if (!behaviour.m_lateUpdateIsEmpty) m_lateUpdate.Insert(&behaviour);
}

void BehaviourSchedule::List::Insert(Behaviour* behaviour) {
    // Nearly always the last: behaviours mostly wake and start in the order
    // they were made. Before the hole the behaviour may have left at its
    // place: when that hole is the entry a pass is running (a behaviour that
    // hid and showed its own object), the pass moves past both.
    const std::uint64_t order = behaviour->m_scheduleOrder;
    std::size_t at = entries.size();
    while (at > 0 && entries[at - 1].order >= order)
        --at;
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), Entry{behaviour, order});
    if (!running) return;
    if (at <= cursor) ++cursor;
    ++end;
}

void BehaviourSchedule::List::Remove(Behaviour* behaviour) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [behaviour](const Entry& e) { return e.behaviour == behaviour; });
    if (it == entries.end()) return;
    it->behaviour = nullptr;
    ++holes;
}

void BehaviourSchedule::List::Compact() {
    if (holes == 0 || running) return;
    std::erase_if(entries, [](const Entry& e) { return !e.behaviour; });
    holes = 0;
}

void BehaviourSchedule::Remove(Behaviour& behaviour) {
    m_update.Remove(&behaviour);
    m_lateUpdate.Remove(&behaviour);
    m_unstarted.Remove(&behaviour);
}

void BehaviourSchedule::StartPending() {
    if (m_unstarted.entries.empty()) return;
    // Every woken behaviour that is active and not yet started, including
    // those created or woken by another's Start further on in the order.
    bool started = false;
    List& list = m_unstarted;
    list.running = true;
    for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
        Behaviour* b = list.entries[list.cursor].behaviour;
        if (!b || b->m_started) continue;
        if (!Runnable(*b)) continue;
        b->m_started = true;
        started = true;
        m_update.Insert(b);
        m_lateUpdate.Insert(b);
        b->Start();
    }
    list.running = false;
    if (started || m_unstarted.holes > 0) {
        std::erase_if(m_unstarted.entries,
                      [](const Entry& e) { return !e.behaviour || e.behaviour->m_started; });
        m_unstarted.holes = 0;
    }
}

void BehaviourSchedule::RunUpdate() {
    StartPending();
    Run(m_update, false);
}

void BehaviourSchedule::RunLateUpdate() {
    Run(m_lateUpdate, true);
}

void BehaviourSchedule::Run(List& list, bool late) {
    list.running = true;
    list.end = list.entries.size();
    for (list.cursor = 0; list.cursor < list.end; ++list.cursor) {
        Behaviour* b = list.entries[list.cursor].behaviour;
        // The behaviours lie apart in memory: the next ones are fetched while
        // this one runs.
        if (list.cursor + 4 < list.entries.size())
            __builtin_prefetch(list.entries[list.cursor + 4].behaviour);
        if (!b || !RunnableListed(*b)) continue;
        bool& empty = late ? b->m_lateUpdateIsEmpty : b->m_updateIsEmpty;
        if (late)
            b->LateUpdate();
        else
            b->Update();
        // The step may have destroyed this very behaviour's component; the
        // entry is then a hole already.
        Entry& entry = list.entries[list.cursor];
        if (entry.behaviour == b && empty) {
            entry.behaviour = nullptr;
            ++list.holes;
        }
    }
    list.running = false;
    list.Compact();
}

}  // namespace engine
