#include "engine/BehaviourSchedule.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace engine {

void BehaviourSchedule::Add(Behaviour& behaviour) {
    m_update.entries.push_back(&behaviour);
    m_lateUpdate.entries.push_back(&behaviour);
    m_unstarted.push_back(&behaviour);
}

void BehaviourSchedule::List::Remove(Behaviour* behaviour) {
    auto it = std::find(entries.begin(), entries.end(), behaviour);
    if (it == entries.end()) return;
    *it = nullptr;
    ++holes;
}

void BehaviourSchedule::List::Compact() {
    if (holes == 0 || running) return;
    std::erase(entries, nullptr);
    holes = 0;
}

void BehaviourSchedule::Remove(Behaviour& behaviour) {
    m_update.Remove(&behaviour);
    m_lateUpdate.Remove(&behaviour);
    auto it = std::find(m_unstarted.begin(), m_unstarted.end(), &behaviour);
    if (it != m_unstarted.end()) {
        *it = nullptr;
        ++m_unstartedHoles;
    }
}

void BehaviourSchedule::StartPending() {
    if (m_unstarted.empty()) return;
    // Every behaviour that is active and not yet started, including those
    // created by another's Start. Only the not-yet-started are looked at.
    bool started = false;
    for (std::size_t i = 0; i < m_unstarted.size(); ++i) {
        Behaviour* b = m_unstarted[i];
        if (!b || b->m_started || !b->m_awoken) continue;
        if (b->gameObject().IsDestroyed() || !b->isActiveAndEnabled()) continue;
        if (b->gameObject().pausedInHierarchy()) continue;
        b->m_started = true;
        started = true;
        b->Start();
    }
    if (started || m_unstartedHoles > 0) {
        std::erase_if(m_unstarted, [](Behaviour* b) { return !b || b->m_started; });
        m_unstartedHoles = 0;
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
    std::size_t count = list.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = list.entries[i];
        if (!b || !b->m_started || b->gameObject().IsDestroyed() || !b->isActiveAndEnabled()) continue;
        if (b->gameObject().pausedInHierarchy()) continue;
        bool& empty = late ? b->m_lateUpdateIsEmpty : b->m_updateIsEmpty;
        if (late)
            b->LateUpdate();
        else
            b->Update();
        // The step may have destroyed this very behaviour's component; the
        // entry is then a hole already.
        if (list.entries[i] == b && empty) {
            list.entries[i] = nullptr;
            ++list.holes;
        }
    }
    list.running = false;
    list.Compact();
}

}  // namespace engine
