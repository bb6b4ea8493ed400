/*
 * Passes a behaviour's routine calls on to the world of its object, reached through gameObject().
 * Starting and stopping therefore need an attached behaviour, because gameObject() dereferences
 * its pointer unchecked; the two queries test IsAttached() first and answer false for a detached
 * one.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Behaviour::~Behaviour() = default;

bool Behaviour::isActiveAndEnabled() const {
    return enabled && IsAttached() && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return StartRoutine({}, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(std::string name, Routine routine) {
    return gameObject().world().StartRoutine(*this, std::move(name), std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    gameObject().world().StopRoutine(*this, handle);
}

void Behaviour::StopRoutine(std::string_view name) {
    gameObject().world().StopRoutine(*this, name);
}

void Behaviour::StopAllRoutines() {
    gameObject().world().StopAllRoutines(*this);
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    return IsAttached() && gameObject().world().IsRoutineRunning(handle.id);
}

}  // namespace engine
