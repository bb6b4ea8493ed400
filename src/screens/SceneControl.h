#pragma once

#include "engine/Behaviour.h"

// The base of the scene controllers: one object per scene carries one, created
// with the scene and gone with it.
class SceneControl : public engine::Behaviour {
protected:
    SceneControl() = default;
    SceneControl(const SceneControl& other) : engine::Behaviour(other) {}
};
