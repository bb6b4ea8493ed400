#pragma once

#include "engine/Math.h"

// A whole-pixel screen point.
struct ScreenPixel {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPixel&) const = default;
};

// Screen facts: the size and corners of the screen as it was when first
// asked, physical size, aspect, and where a ray from the centre meets the edge.
class EX_Screen {
public:
    static int INITIAL_SCREEN_WIDTH();
    static int INITIAL_SCREEN_HEIGHT();
    static ScreenPixel SCR_POS_LB();
    static ScreenPixel SCR_POS_LT();
    static ScreenPixel SCR_POS_RB();
    static ScreenPixel SCR_POS_RT();

    // Allows or forbids automatic rotation to all four orientations at once.
    static void SetAllAutoRotate(bool bRotate);
    // Width and height in centimetres; (0, 0) when the screen reports no density.
    static engine::Vector2 GetPhyisicalScreenSize();
    // Height / width.
    static float GetScreenRatio();
    // Width / height.
    static float GetAspect();
    // The screen pixel where a ray from the centre at `degree` (anticlockwise
    // from the positive x axis, origin bottom left) meets the screen border.
    static engine::Vector2 GetEdge(float degree);

private:
    struct Initial {
        int initialScreenWidth;
        int initialScreenHeight;
        ScreenPixel scrPosLB;
        ScreenPixel scrPosLT;
        ScreenPixel scrPosRB;
        ScreenPixel scrPosRT;
    };
    static const Initial& initial();
};
