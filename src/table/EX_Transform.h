#pragma once

#include "engine/Math.h"
#include "engine/RectTransform.h"

// Setters of one coordinate of a scene object's placement. The engine keeps
// an object's placement and its layout box in one RectTransform.
class EX_Transform {
public:
    // The layout box on the same object (the placement itself here).
    static engine::RectTransform& GetRectTransform(engine::RectTransform& t) { return t; }

    static void SetPositionX(engine::RectTransform& t, float v);
    static void SetPositionY(engine::RectTransform& t, float v);
    static void SetPositionZ(engine::RectTransform& t, float v);
    static void SetLPositionX(engine::RectTransform& t, float v);
    static void SetLPositionY(engine::RectTransform& t, float v);
    static void SetLPositionZ(engine::RectTransform& t, float v);
    static void SetLScaleX(engine::RectTransform& t, float v);
    static void SetLScaleY(engine::RectTransform& t, float v);
    static void SetLScaleZ(engine::RectTransform& t, float v);
    static void SetLScale(engine::RectTransform& t, float x, float y, float z);
    static void SetLScale(engine::RectTransform& t, float xyz);
    static float GetUniformLScale(const engine::RectTransform& t);
    static float GetUniformLossyScale(const engine::RectTransform& t);
    // Destroys every child object, first to last (at the end of the frame).
    static void DestroyChildren(engine::RectTransform& t);

private:
    static void SetPositionAxis(engine::RectTransform& t, int axis, float v);
    static void SetLPositionAxis(engine::RectTransform& t, int axis, float v);
    static void SetLScaleAxis(engine::RectTransform& t, int axis, float v);
    static float& Axis(int axis);

    // Scratch value in which a setter assembles the new value.
    static engine::Vector3 vector;
};
