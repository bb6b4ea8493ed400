#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class World;

// The frame's pixels, RGBA, 8 bits a channel, top row first.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Draws the world's active scene tree. Drawing only reads the scene.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(const World& world) = 0;
    // The last drawn frame (blank, screen-sized, when nothing was drawn yet).
    virtual PixelImage ReadPixels() const = 0;
};

}  // namespace engine
