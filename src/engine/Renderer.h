#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/FramePicture.h"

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
    // Starts encoding the last drawn frame as an opaque PNG of width x height
    // (cut, or padded with black, from the top left) outside the frames; null
    // where this renderer cannot, and the caller then encodes ReadPixels()
    // itself.
    virtual std::unique_ptr<FramePicture> EncodeFrame(int /*width*/, int /*height*/) { return nullptr; }
};

}  // namespace engine
