#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace sdl {

// A fingerprint of everything the renderer draws from: the screen's size and,
// for every drawn object in drawing order, its box, scale, clipping and the
// look of its images, texts and buttons. Two frames with the same fingerprint
// look the same, so the second need not be drawn.
std::uint64_t FrameSignature(const engine::World& world);

}  // namespace sdl
