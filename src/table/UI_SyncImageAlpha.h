#pragma once

#include "engine/Behaviour.h"

namespace engine {
class Image;
}

// Makes the image on its own object follow `target`'s alpha, after every
// frame's updates; its own red, green and blue stay.
class UI_SyncImageAlpha : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(UI_SyncImageAlpha)

    engine::Image* target = nullptr;

    void Start() override;
    void LateUpdate() override;

private:
    engine::Image* mine = nullptr;
};
