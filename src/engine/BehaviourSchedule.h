#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// Which behaviours the frame loop calls, in the order they were registered:
// Start once before the first Update, then Update and LateUpdate every frame
// while active and enabled. Only what may run is listed: a behaviour waits
// for its Start from its Awake on, and joins the Update and LateUpdate lists
// (at its place in the order) when it starts; it leaves them while its object
// is hidden and when the object is destroyed. A behaviour whose Update (or
// LateUpdate) is the empty one of Behaviour is dropped from that step's list
// the first time it runs, so a frame visits only the behaviours that have
// work in that step.
class BehaviourSchedule {
public:
    void Add(Behaviour& behaviour);
    // The behaviour has been woken and may start from now on.
    void Awoken(Behaviour& behaviour);
    // The behaviour's object was hidden or shown in the hierarchy.
    void ActiveChanged(Behaviour& behaviour, bool active);
    // The behaviour's object was marked destroyed.
    void ObjectDestroyed(Behaviour& behaviour);
    // Called when a behaviour is destroyed; safe during a pass.
    void Remove(Behaviour& behaviour);

    // Starts every woken behaviour that is active and not yet started,
    // including those created or woken by another's Start further on in the
    // order.
    void StartPending();
    // Behaviours registered during a pass wait for the next frame.
    void RunUpdate();
    void RunLateUpdate();

private:
    // A list in registration order; removed entries are left as holes (that
    // keep their place in the order) until no pass runs.
    struct Entry {
        Behaviour* behaviour;
        std::uint64_t order;
    };
    struct List {
        std::vector<Entry> entries;
        std::size_t holes = 0;
        bool running = false;
        // While a pass runs: the entry it is at and the end of what it visits,
        // both moved on when an entry is put before them.
        std::size_t cursor = 0;
        std::size_t end = 0;
        // Puts the behaviour at its place in the order.
        void Insert(Behaviour* behaviour);
        void Remove(Behaviour* behaviour);
        void Compact();
    };
    static void Run(List& list, bool late);
    void Unlist(Behaviour& behaviour);
    void Relist(Behaviour& behaviour);

    List m_update;
    List m_lateUpdate;
    // Woken and not yet started.
    List m_unstarted;
    std::uint64_t m_registered = 0;
};

}  // namespace engine
