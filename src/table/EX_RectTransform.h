#pragma once

#include "engine/Math.h"
#include "engine/RectTransform.h"

// Setters of one coordinate of a layout box's anchored position or size.
class EX_RectTransform {
public:
    static void SetAnchoredPositionX(engine::RectTransform& rt, float x);
    static void SetAnchoredPositionY(engine::RectTransform& rt, float y);
    static void SetSizeDeltaX(engine::RectTransform& rt, float x);
    static void SetSizeDeltaY(engine::RectTransform& rt, float y);

private:
    // Scratch value in which a setter assembles the new value.
    static engine::Vector2 vector2;
};
