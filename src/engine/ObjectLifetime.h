#pragma once

#include <vector>

namespace engine {

class Behaviour;
class BehaviourSchedule;
class Component;
class DrawOrder;
class GameObject;
class HitTestIndex;
class InputDispatcher;
class RoutineScheduler;
class World;

// The life of objects and behaviours: Awake and OnEnable when an object
// becomes active (after the scene builder returns, while a scene is being
// built), OnDisable when it is hidden, and destruction queued during the
// frame and carried out at its end: OnDisable and OnDestroy for the whole
// subtree first, then its routines stop and it leaves the frame loop, the hit
// index and the pointers, and only then is it freed.
class ObjectLifetime {
public:
    struct Parts {
        World& world;
        BehaviourSchedule& schedule;
        RoutineScheduler& routines;
        HitTestIndex& hits;
        InputDispatcher& input;
        DrawOrder& draw;
    };
    explicit ObjectLifetime(Parts parts) : m_parts(parts) {}

    void Register(Behaviour& behaviour);
    // Awake, once: from then on the behaviour waits for its Start.
    void Wake(Behaviour& behaviour);

    void BeginBuild() { ++m_buildDepth; }
    void EndBuild();
    bool building() const { return m_buildDepth > 0; }

    void NoticeActivated(GameObject& object);
    void NoticeDeactivated(GameObject& object);

    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    // Carries out the queued destruction; nothing to do costs nothing.
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);

private:
    void AwakeTree(GameObject& object);
    void NotifyDestroy(GameObject& object);
    void ForgetBehaviours(GameObject& object);
    void Forget(Behaviour& behaviour);
    void DestroyComponents();
    bool StillOwned(const GameObject& object) const;

    Parts m_parts;
    int m_buildDepth = 0;
    std::vector<GameObject*> m_pendingAwake;
    std::vector<GameObject*> m_destroyQueue;
    std::vector<GameObject*> m_destroying;
    bool m_destroyingNow = false;
    std::vector<Component*> m_componentDestroyQueue;
};

}  // namespace engine
