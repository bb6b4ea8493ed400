#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {

// What a platform reports about its screen is checked before the layout uses
// it: a side below one pixel or beyond kMaxScreenSide, and a safe area that is
// not a number, reaches outside the screen or has no size, are brought back to
// something the layout can divide by. `problem` receives what was wrong (empty
// when nothing was).
inline constexpr int kMaxScreenSide = 16384;

int SanitizeScreenSide(int pixels, const char* name, std::string& problem);
Rect SanitizeSafeArea(Rect safeArea, int screenWidth, int screenHeight, std::string& problem);

}  // namespace engine
