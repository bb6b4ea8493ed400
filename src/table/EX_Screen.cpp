/*
 * Answers questions about the screen's size, shape and border. The INITIAL and SCR_POS values come
 * from one snapshot, while the other getters read the current screen on each call and so follow a
 * resize or rotation.
 */
#include "table/EX_Screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Screen.h"

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr float kCentimetresPerInch = 2.54f;
}  // namespace

const EX_Screen::Initial& EX_Screen::initial() {
    // Filled once, by whichever accessor is called first; a later resize leaves it unchanged.
    static const Initial values = [] {
        const int w = engine::Screen::width();
        const int h = engine::Screen::height();
        // Corners are pixel indices, so the last column is w - 1: 1079 for a width of 1080.
        return Initial{w, h, {0, 0}, {0, h - 1}, {w - 1, 0}, {w - 1, h - 1}};
    }();
    return values;
}

int EX_Screen::INITIAL_SCREEN_WIDTH() {
    return initial().initialScreenWidth;
}
int EX_Screen::INITIAL_SCREEN_HEIGHT() {
    return initial().initialScreenHeight;
}
ScreenPixel EX_Screen::SCR_POS_LB() {
    return initial().scrPosLB;
}
ScreenPixel EX_Screen::SCR_POS_LT() {
    return initial().scrPosLT;
}
ScreenPixel EX_Screen::SCR_POS_RB() {
    return initial().scrPosRB;
}
ScreenPixel EX_Screen::SCR_POS_RT() {
    return initial().scrPosRT;
}

void EX_Screen::SetAllAutoRotate(bool bRotate) {
    engine::Screen::SetAutoRotation(bRotate, bRotate, bRotate, bRotate);
}

engine::Vector2 EX_Screen::GetPhyisicalScreenSize() {
    const float dpi = engine::Screen::dpi();
    if (!(dpi > 0.0f)) return {0.0f, 0.0f};
    // Pixels over density gives inches: 1080 pixels at 432 dpi are 2.5 inches, or 6.35 cm.
    return {static_cast<float>(engine::Screen::width()) / dpi * kCentimetresPerInch,
            static_cast<float>(engine::Screen::height()) / dpi * kCentimetresPerInch};
}

float EX_Screen::GetScreenRatio() {
    return static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
}

float EX_Screen::GetAspect() {
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

engine::Vector2 EX_Screen::GetEdge(float degree) {
    // Wraps any finite angle into one turn, negative ones included: -90 becomes 270. The clamp
    // only guards against rounding.
    double d = degree - std::floor(degree / 360.0) * 360.0;
    d = std::clamp(d, 0.0, 360.0);
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    const double hw = w / 2;
    const double hh = h / 2;
    // The angle of the top right corner, which decides whether the ray meets a side or the top or
    // bottom.
    const double alpha = std::atan2(static_cast<double>(h), static_cast<double>(w)) / kDegToRad;
    auto tanDeg = [](double deg) { return std::tan(deg * kDegToRad); };
    double x = 0.0;
    double y = 0.0;
    if ((0.0 <= d && d <= alpha) || (360.0 - alpha <= d && d <= 360.0)) {
        x = hw + hw;
        // On a 1000 x 2000 screen, 45 degrees gives (1000, 1500).
        y = hh + hw * tanDeg(d);
    } else if (alpha <= d && d <= 180.0 - alpha) {
        // Measuring from the vertical keeps the tangent finite: 90 degrees gives tan 0, the middle
        // of the top edge.
        x = hw + hh * tanDeg(90.0 - d);
        y = hh + hh;
    } else if (180.0 - alpha <= d && d <= 180.0 + alpha) {
        x = hw - hw;
        y = hh + hw * tanDeg(180.0 - d);
    } else {
        x = hw + hh * tanDeg(d - 270.0);
        y = hh - hh;
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}
