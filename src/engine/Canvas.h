#pragma once

#include "engine/Component.h"

namespace engine {

// Marks a root object as a screen-space overlay canvas: its box is the
// 1080 x 1920 reference canvas, scaled to fit the screen (letterboxed) and
// centred. Canvases draw in ascending sortingOrder, ties in root order.
class Canvas : public Component {
public:
    ENGINE_CLONEABLE(Canvas)
    int sortingOrder = 0;
};

// Children of an object with a RectMask are drawn and hit only inside its box.
class RectMask : public Component {
public:
    ENGINE_CLONEABLE(RectMask)
};

}  // namespace engine
