#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

// A component with steps that the frame loop calls: Awake once when the
// object first becomes active, OnEnable/OnDisable as it is shown and hidden,
// Start before its first Update, Update and LateUpdate every frame while it is
// active and enabled, OnDestroy when it is destroyed. Its routines stop when
// its object is hidden or destroyed.
class Behaviour : public Component {
public:
    Behaviour() = default;
    // A duplicate starts fresh: no routines, not yet awake or started.
    Behaviour(const Behaviour& other) : Component(other), enabled(other.enabled) {}
    ~Behaviour() override;

    bool enabled = true;
    bool isActiveAndEnabled() const;

    Behaviour* AsBehaviour() final { return this; }

    // Starts a routine, running it at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string name, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The frame loop stops calling a behaviour's Update or LateUpdate once
    // it has reached these empty ones: an override never calls them.
    virtual void Update() { m_updateIsEmpty = true; }
    virtual void LateUpdate() { m_lateUpdateIsEmpty = true; }
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    friend class BehaviourSchedule;
    friend class ObjectLifetime;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;
    bool m_registered = false;
    bool m_updateIsEmpty = false;
    bool m_lateUpdateIsEmpty = false;
    bool m_unlisted = false;            // started, and out of the lists while hidden or destroyed
    std::uint64_t m_scheduleOrder = 0;  // when it was registered
};

}  // namespace engine
