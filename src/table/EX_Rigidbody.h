#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "table/Rigidbody.h"

// Pauses and resumes a moving body, keeping its motion on its object meanwhile.
class EX_Rigidbody {
public:
    // The saved motion of a paused body.
    class Rigidbody_Velocity : public engine::Component {
    public:
        ENGINE_CLONEABLE(Rigidbody_Velocity)
        engine::Vector3 velocity;
        engine::Vector3 angularVelocity;
    };

    // Saves the body's motion on its object and puts it to sleep.
    static void Pause(Rigidbody& body);
    // Gives back the motion saved by Pause, wakes the body and drops the
    // saved motion. Without a preceding Pause it logs an error and does nothing.
    static void Resume(Rigidbody& body);
};
