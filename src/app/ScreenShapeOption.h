#pragma once

#include <optional>
#include <string>

#include "engine/Math.h"

// The screen shape options of the windowless commands: "--size WxH" (pixels)
// and "--safe-area LEFT,TOP,RIGHT,BOTTOM" (insets in pixels from each edge).
struct ScreenInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// The safe area the insets leave on a screen, origin at the bottom left.
engine::Rect SafeAreaOf(int width, int height, const ScreenInsets& insets);

// "540x960": both sides 1..16384. Nothing when the text is not a size.
std::optional<std::pair<int, int>> ParseScreenSize(const std::string& text);
// "0,141,0,102": four insets of 0 or more. Nothing when the text is not that.
std::optional<ScreenInsets> ParseInsets(const std::string& text);
