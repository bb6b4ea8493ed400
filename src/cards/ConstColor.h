#pragma once

#include <string>

#include "engine/Math.h"

// The colours shared by several widgets, addressed by E_COLOR.
class ConstColor {
public:
    enum class E_COLOR : int { INVALID = -1, WHITE, WARNING_CARD, NUM };

    // The scale of the integer form of the table's colours.
    static constexpr int MAX_INT_COLOR = 255;

    // The entry's colour; anything outside 0..1 logs "<value>は範囲外" and gives white.
    static engine::Color Get(E_COLOR eColor);
    static std::string NameOf(E_COLOR eColor);
};
