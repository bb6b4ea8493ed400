#pragma once

#include <string>

#include "engine/Graphic.h"

namespace engine {

// A picture by sprite name, tinted by its colour. Without a sprite it fills
// its box with the colour (rounded when cornerRadius > 0).
class Image : public Graphic {
public:
    ENGINE_CLONEABLE(Image)
    std::string sprite;
    float cornerRadius = 0.0f;  // reference pixels
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;
    bool preserveAspect = false;
};

}  // namespace engine
