#pragma once

#include <vector>

#include "engine/ScreenFitted.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// Fits its object's layout box to the device's safe area by its anchors
// (the offsets stay as the scene set them, normally zero). The box covers the
// part of the safe area that lies inside its parent (the canvas), so an inset
// the canvas already stands clear of is not applied a second time.
class AdjustToSafeArea : public engine::ScreenFitted {
public:
    ENGINE_CLONEABLE(AdjustToSafeArea)

    // Fit again every frame, whether or not the screen changed.
    bool applyOnUpdate = false;

    void Start() override;
    void Update() override;

    // The anchors that make a box cover the safe area of the current screen
    // within its parent.
    static void Fit(engine::RectTransform& rect);
    // Brings every safe area at or above `object` up to date with the screen,
    // for code that measures screen points through them before their own
    // step has run this frame.
    static void FitAbove(engine::GameObject& object);
    // The safe areas FitAbove brings up to date, in its order: for callers
    // that measure through the same object often and keep the list.
    static std::vector<AdjustToSafeArea*> Above(engine::GameObject& object);

protected:
    void Refit() override;

private:
    engine::RectTransform* panel = nullptr;
};
