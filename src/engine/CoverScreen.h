#pragma once

#include "engine/ScreenFitted.h"

namespace engine {

// Stretches its object's layout box over the whole screen, beyond the canvas
// it stands in: backgrounds and dimming backdrops use it, so that the screen
// around a letterboxed canvas shows the same felt or shade.
class CoverScreen : public ScreenFitted {
public:
    ENGINE_CLONEABLE(CoverScreen)

protected:
    void Refit() override;
};

}  // namespace engine
