#pragma once

#include <functional>

#include "engine/Component.h"

// Sits on the root of an overlay (an advertisement, a dialog) and tells its
// owner when the overlay goes away (with its scene or the world), so that the
// owner never holds a dangling object.
class OverlayLink : public engine::Component {
public:
    ENGINE_CLONEABLE(OverlayLink)

    OverlayLink() = default;
    OverlayLink(const OverlayLink& other) : engine::Component(other) {}  // a copy has no owner
    ~OverlayLink() override {
        if (onGone) onGone();
    }

    std::function<void()> onGone;
};
