#pragma once

#include "engine/Behaviour.h"

namespace engine {
class RectTransform;
}

// Fits its object's layout box to the device's safe area by its anchors
// (the offsets stay as the scene set them, normally zero).
class AdjustToSafeArea : public engine::Behaviour {
public:
    ENGINE_CLONEABLE(AdjustToSafeArea)

    // Fit again every frame.
    bool applyOnUpdate = false;

    // Also fitted when the object first becomes active, so that widgets
    // reading their layout in their first frame see it fitted whatever the
    // order in which their steps run.
    void Awake() override;
    void Start() override;
    void Update() override;

    // The anchors that make a box cover the safe area of the current screen.
    static void Fit(engine::RectTransform& rect);

private:
    engine::RectTransform* panel = nullptr;
};
