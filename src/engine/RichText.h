#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A stretch of text in one style. size 0 and hasColor false mean "the
// widget's own".
struct TextRun {
    std::string text;
    bool hasColor = false;
    Color color;
    int size = 0;
    bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs. Understood: "<color=#RRGGBBAA>" (also #RRGGBB,
// or a colour name such as "black" or "red") ... "</color>" and "<size=N>" ... "</size>", nested. A tag that
// is malformed, unmatched or never closed is shown as the plain text it is.
std::vector<TextRun> ParseRichText(std::string_view text);

// The text without its tags (what ParseRichText would show).
std::string StripRichText(std::string_view text);

}  // namespace engine
