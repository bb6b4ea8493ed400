/*
 * Brings reported screen sizes and safe areas into usable ranges, adding a note to the caller's
 * problem text for each correction. The sides come first, since SanitizeSafeArea measures against
 * the width and height it is given and falls back to that whole screen.
 */
#include "engine/ScreenBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/CanvasPlacement.h"

namespace engine {
namespace {

void Note(std::string& problem, const std::string& what) {
    // Appends, so one string can gather the notes of several checks.
    if (!problem.empty()) problem += "; ";
    problem += what;
}

std::string Describe(const Rect& r) {
    char text[160];
    std::snprintf(text, sizeof text, "(%g, %g, %g, %g)", static_cast<double>(r.x), static_cast<double>(r.y),
                  static_cast<double>(r.width), static_cast<double>(r.height));
    return text;
}

}  // namespace

int SanitizeScreenSide(int pixels, const char* name, std::string& problem) {
    // A side of 0 becomes 1, and 20000 becomes 16384.
    const int clamped = std::clamp(pixels, 1, kMaxScreenSide);
    if (clamped != pixels)
        Note(problem, std::string("screen ") + name + " " + std::to_string(pixels) + " taken as " +
                          std::to_string(clamped));
    return clamped;
}

Rect SanitizeSafeArea(Rect safeArea, int screenWidth, int screenHeight, std::string& problem) {
    const Rect screen{0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    const bool finite = std::isfinite(safeArea.x) && std::isfinite(safeArea.y) &&
                        std::isfinite(safeArea.width) && std::isfinite(safeArea.height);
    // Tested first because NaN makes every ordering comparison false, so the size test below could
    // not be relied on to catch it.
    if (!finite) {
        Note(problem, "safe area " + Describe(safeArea) + " is not a number; the whole screen is used");
        return screen;
    }
    // On a 1080x1920 screen, (0, -50, 1080, 1920) is cut to (0, 0, 1080, 1870).
    const Rect inside = Intersection(safeArea, screen);
    if (inside.width < 1.0f || inside.height < 1.0f) {
        Note(problem, "safe area " + Describe(safeArea) + " leaves no room on the " +
                          std::to_string(screenWidth) + "x" + std::to_string(screenHeight) +
                          " screen; the whole screen is used");
        return screen;
    }
    if (!(inside == safeArea))
        Note(problem, "safe area " + Describe(safeArea) + " reaches outside the " +
                          std::to_string(screenWidth) + "x" + std::to_string(screenHeight) +
                          " screen; taken as " + Describe(inside));
    return inside;
}

}  // namespace engine
