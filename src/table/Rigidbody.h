#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

// A minimal moving body: while awake it moves its object by `velocity`
// (layout units per second) and turns it about the vertical axis by
// angularVelocity.y (degrees per second). A sleeping body has no motion.
class Rigidbody : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(Rigidbody)

    engine::Vector3 velocity;
    engine::Vector3 angularVelocity;

    void Sleep();
    void WakeUp() { m_bSleeping = false; }
    bool IsSleeping() const { return m_bSleeping; }

    void Update() override;

private:
    bool m_bSleeping = false;
};
