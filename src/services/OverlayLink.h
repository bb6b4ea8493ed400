#pragma once

#include <functional>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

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

    // Sets `root` to a new root object `name` that survives scene loads, on a
    // canvas of its own at `sortingOrder`, linked so that its going away
    // clears `root`.
    static engine::GameObject& MakeRoot(engine::GameObject*& root, const char* name, int sortingOrder);
    // Destroys the overlay `root` holds (if any) without the link telling,
    // and clears `root`.
    static void DestroyRoot(engine::GameObject*& root);
};
