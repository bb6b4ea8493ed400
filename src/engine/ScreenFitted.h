#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace engine {

// A layout box fitted to the screen. It fits when it first becomes active,
// when it is shown again, and in any frame in which the screen's size or safe
// area, or its parent's place on the screen, has changed since it last did.
class ScreenFitted : public Behaviour {
public:
    void Awake() override { FitIfStale(); }
    void OnEnable() override { FitIfStale(); }
    void Update() override { FitIfStale(); }

    // Fits unless nothing it depends on has changed since the last fit.
    void FitIfStale();

protected:
    ScreenFitted() = default;
    ScreenFitted(const ScreenFitted& other) : Behaviour(other) {}
    // Sets the box from the current screen.
    virtual void Refit() = 0;

private:
    // The screen's layout and the parent's place as they stood at the last fit.
    std::uint64_t m_fittedVersion = 0;
    const RectTransform* m_fittedParent = nullptr;
    std::uint64_t m_fittedParentPlace = 0;
    bool m_fitted = false;
};

}  // namespace engine
