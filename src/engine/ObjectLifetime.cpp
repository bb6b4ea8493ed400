/*
 * Drives behaviours through registration, Awake, OnEnable, OnDisable and OnDestroy, and takes them
 * out of the schedule, the routines and the hit index before they are freed. Activation walks a
 * tree at once, or is put off until the outermost build ends. Destruction is queued and then
 * carried out by ProcessDestroyQueue, single components before whole objects. The flags on each
 * behaviour record which steps it has had, so a callback may re-enter these methods without a step
 * being repeated.
 */
#include "engine/ObjectLifetime.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/BehaviourSchedule.h"
#include "engine/DrawOrder.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/HitTestIndex.h"
#include "engine/InputDispatcher.h"
#include "engine/RoutineScheduler.h"
#include "engine/World.h"

namespace engine {

void ObjectLifetime::Register(Behaviour& behaviour) {
    // AwakeTree calls this on every activation, so a behaviour shown again must not be added to
    // the schedule and the hit index twice.
    if (behaviour.m_registered) return;
    behaviour.m_registered = true;
    m_parts.schedule.Add(behaviour);
    if (auto* graphic = behaviour.AsGraphic()) m_parts.hits.Add(*graphic);
}

void ObjectLifetime::Wake(Behaviour& behaviour) {
    // Set before Awake runs: if Awake activates objects and AwakeTree comes back to this
    // behaviour, it is not woken a second time.
    behaviour.m_awoken = true;
    m_parts.schedule.Awoken(behaviour);
    behaviour.Awake();
}

void ObjectLifetime::Forget(Behaviour& behaviour) {
    // Comes before the registration check, so the routines of a behaviour that was never
    // registered are stopped too.
    m_parts.routines.StopAll(behaviour);
    if (!behaviour.m_registered) return;
    behaviour.m_registered = false;
    m_parts.schedule.Remove(behaviour);
    if (auto* graphic = behaviour.AsGraphic()) m_parts.hits.Remove(*graphic);
}

void ObjectLifetime::AwakeTree(GameObject& object) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    // Awake and enable this object's behaviours, then its children's. A
    // behaviour's step may add components or children; iterate by index.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        auto* b = object.m_components[i]->AsBehaviour();
        if (!b) continue;
        Register(*b);
        if (!b->m_awoken) Wake(*b);
        // Awake may have hidden or destroyed the object. Returning here skips OnEnable, the
        // remaining components and the children.
        if (!object.activeInHierarchy() || object.IsDestroyed()) return;
        if (b->enabled && !b->m_enabledCalled) {
            // Pairs each OnEnable with one OnDisable. It is set before the call so that a nested
            // walk does not enable the behaviour again.
            b->m_enabledCalled = true;
            b->OnEnable();
        }
    }
    for (std::size_t i = 0; i < object.m_children.size(); ++i)
        AwakeTree(*object.m_children[i]);
}

void ObjectLifetime::NoticeActivated(GameObject& object) {
    if (building()) {
        // Only noted while a scene is being built; EndBuild wakes the noted objects in the order
        // they were noted.
        m_pendingAwake.push_back(&object);
        return;
    }
    AwakeTree(object);
}

void ObjectLifetime::NoticeDeactivated(GameObject& object) {
    for (auto& c : object.m_components) {
        auto* b = c->AsBehaviour();
        if (!b) continue;
        m_parts.routines.StopAll(*b);
        if (b->m_enabledCalled) {
            b->m_enabledCalled = false;
            b->OnDisable();
        }
    }
    // A child that is switched off itself was already inactive, so the walk leaves out its whole
    // subtree.
    for (auto& child : object.m_children)
        if (child->m_activeSelf) NoticeDeactivated(*child);
}

void ObjectLifetime::EndBuild() {
    // Builds may nest, and only the outermost one wakes objects: at depth 2 the first call leaves
    // 1 and returns, the second reaches 0 and goes on.
    if (--m_buildDepth > 0) return;
    // Moved to a local list, because an Awake may run another build that fills m_pendingAwake
    // while this loop is walking.
    auto pending = std::move(m_pendingAwake);
    m_pendingAwake.clear();
    for (GameObject* o : pending)
        AwakeTree(*o);
}

void ObjectLifetime::QueueDestroy(GameObject& object) {
    // A second request for an object already marked is ignored, so it is not queued twice.
    if (object.IsDestroyed()) return;
    object.MarkDestroyed();
    m_destroyQueue.push_back(&object);
}

void ObjectLifetime::QueueDestroy(Component& component) {
    m_componentDestroyQueue.push_back(&component);
}

void ObjectLifetime::ForgetBehaviours(GameObject& object) {
    for (auto& c : object.m_components)
        if (auto* b = c->AsBehaviour()) Forget(*b);
    for (auto& child : object.m_children)
        ForgetBehaviours(*child);
}

void ObjectLifetime::NotifyDestroy(GameObject& o) {
    for (std::size_t i = 0; i < o.m_components.size(); ++i)
        if (auto* b = o.m_components[i]->AsBehaviour(); b && b->m_awoken) {
            // OnDisable comes before OnDestroy, and only for a behaviour whose OnEnable has run.
            // One that was never awoken gets neither call.
            if (b->m_enabledCalled) {
                b->m_enabledCalled = false;
                b->OnDisable();
            }
            b->OnDestroy();
        }
    for (std::size_t i = 0; i < o.m_children.size(); ++i)
        NotifyDestroy(*o.m_children[i]);
}

void ObjectLifetime::DestroyNow(GameObject& object) {
    // OnDestroy for the whole subtree first, while every object still exists.
    NotifyDestroy(object);
    ForgetBehaviours(object);
    m_parts.input.ForgetObject(object);
    // Holds the object until the function returns, so its destructor runs after its slot has left
    // the parent's list or the roots.
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object.m_parent) {
        auto& siblings = parent->m_children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == &object) {
                owned = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else {
        owned = m_parts.world.TakeRoot(object);
    }
}

void ObjectLifetime::DestroyComponents() {
    while (!m_componentDestroyQueue.empty()) {
        // The last component queued goes first, and one queued by an OnDestroy in this loop is
        // handled before the loop ends.
        Component* c = m_componentDestroyQueue.back();
        m_componentDestroyQueue.pop_back();
        GameObject& o = c->gameObject();
        auto it = std::find_if(o.m_components.begin(), o.m_components.end(),
                               [c](auto& owned) { return owned.get() == c; });
        if (it == o.m_components.end()) continue;
        if (auto* b = c->AsBehaviour()) {
            if (b->m_awoken) b->OnDestroy();
            Forget(*b);
        }
        // Forgotten before too: a destructor that asks sees what the list holds.
        o.ForgetLookups();
        o.m_components.erase(it);
        o.ForgetLookups();
        if (!o.parent()) m_parts.draw.RootsChanged();
    }
}

bool ObjectLifetime::StillOwned(const GameObject& object) const {
    for (auto& r : m_parts.world.roots())
        if (r.get() == &object || object.IsChildOf(*r)) return true;
    return false;
}

void ObjectLifetime::ProcessDestroyQueue() {
    if (!m_componentDestroyQueue.empty()) DestroyComponents();
    if (m_destroyQueue.empty()) return;
    // An OnDestroy may load a scene, which destroys at once: a nested pass
    // takes a list of its own.
    std::vector<GameObject*> nested;
    const bool outer = !m_destroyingNow;
    std::vector<GameObject*>& batch = outer ? m_destroying : nested;
    m_destroyingNow = true;
    // Repeats until the queue stays empty, so objects queued by an OnDestroy go in the same pass.
    while (!m_destroyQueue.empty()) {
        // The batch is empty at this point, so the swap leaves an empty queue that can take new
        // entries while the batch is walked.
        batch.swap(m_destroyQueue);
        // A parent destroyed earlier in this pass took its children with it.
        for (GameObject* o : batch)
            if (StillOwned(*o)) DestroyNow(*o);
        batch.clear();
    }
    // A nested pass must leave the flag set, or the next one would take m_destroying while the
    // outer loop is still walking it.
    if (outer) m_destroyingNow = false;
}

}  // namespace engine
