#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

// Something drawn: a colour (tint and alpha) and whether it catches presses.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Graphic* AsGraphic() final { return this; }
};

}  // namespace engine
