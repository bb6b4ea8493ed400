#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

// Rich-text tags for the engine's text widgets and a small escape-code expander.
class StringUtility {
public:
    static constexpr const char* COLOR_TAG_END = "</color>";
    static constexpr const char* SIZE_TAG_END = "</size>";

    // RRGGBBAA in upper-case hex: each channel x 255, truncated, clamped to 0..255.
    static std::string ColorToText(const engine::Color& color);
    static std::string ColorTagHead(const engine::Color& color);
    static std::string ModifyColor(std::string_view input, const engine::Color& color);
    static std::string SizeTagHead(int nSize);
    static std::string ModifySize(std::string_view input, int nSize);

    // Expands the escape codes of strInput in one pass:
    //   "%s"  the next option ("strOption[i]は範囲外" is logged and nothing is
    //         written when the options have run out)
    //   "%%"  one "%"
    //   "%cx" a colour tag: "%c-" closes, a grey, b blue, g green, k black,
    //         r red, w white, y yellow; any other x logs "xは不正"
    //   "%x"  any other character: both dropped, "%xは無効な形式" is logged
    // A code cut off by the end of the text ("%" or "%c" last) writes nothing
    // and logs "%は無効な形式" or "%cは無効な形式". Characters are whole UTF-8
    // characters, so a code never splits one.
    static std::string Convert(std::string_view strInput, const std::vector<std::string>& strOption = {});

    // Minutes and seconds with at least two digits each: 75 -> "01:15". From
    // 6000 s on the minutes stay at 99 and the seconds take the rest (99:60).
    static std::string MinuteAndSecond(int nSecond);
};
