#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Behaviour;

// Which behaviours the frame loop calls, in the order they were registered:
// Start once before the first Update, then Update and LateUpdate every frame
// while active and enabled. A behaviour whose Update (or LateUpdate) is the
// empty one of Behaviour is dropped from that step's list the first time it
// runs, so a frame visits only the behaviours that have work in that step.
class BehaviourSchedule {
public:
    void Add(Behaviour& behaviour);
    // Called when a behaviour is destroyed; safe during a pass.
    void Remove(Behaviour& behaviour);

    // Starts every active behaviour not yet started, including those created
    // by another's Start.
    void StartPending();
    // Behaviours registered during a pass wait for the next frame.
    void RunUpdate();
    void RunLateUpdate();

private:
    // A step's list; removed entries are left as holes until no pass runs.
    struct List {
        std::vector<Behaviour*> entries;
        std::size_t holes = 0;
        bool running = false;
        void Remove(Behaviour* behaviour);
        void Compact();
    };
    static void Run(List& list, bool late);

    List m_update;
    List m_lateUpdate;
    std::vector<Behaviour*> m_unstarted;
    std::size_t m_unstartedHoles = 0;
};

}  // namespace engine
