#pragma once

#include <array>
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
    // The parent's chain up to the root, as it stood at the last fit: checked
    // field by field, which costs far less than resolving its rectangle.
    static constexpr int kKeptDepth = 6;
    struct Ancestor {
        const RectTransform* rect = nullptr;
        RectTransform::Inputs inputs;
    };
    std::array<Ancestor, kKeptDepth> m_ancestors{};
    int m_ancestorCount = -1;  // -1: the chain was deeper; m_fittedParent holds
    std::uint64_t m_fittedVersion = 0;
    Rect m_fittedParent;
    bool m_fitted = false;

    bool SameAncestors() const;
    void KeepAncestors();
};

}  // namespace engine
