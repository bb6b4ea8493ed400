#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace sdl {

// A fingerprint of everything the renderer draws from: the screen's size and,
// for every drawn object in drawing order, its box, scale, clipping and the
// look of its images, texts and buttons. Two frames with the same fingerprint
// look the same, so the second need not be drawn.
std::uint64_t FrameSignature(const engine::World& world);

// One drawn object's fingerprint, the screen rectangle it draws in, and which
// object it is (to follow it from frame to frame as others come and go).
struct ObjectPrint {
    std::uint64_t hash = 0;
    engine::Rect box;
    const engine::GameObject* object = nullptr;
    bool operator==(const ObjectPrint&) const = default;
};

// The same fingerprint object by object, in drawing order, after the screen
// size: comparing two frames' lists tells where on screen they differ.
struct FramePrints {
    int width = 0;
    int height = 0;
    std::vector<ObjectPrint> objects;
    std::uint64_t Signature() const;
};
FramePrints TakeFramePrints(const engine::World& world);

}  // namespace sdl
