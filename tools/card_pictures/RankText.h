#pragma once

#include <cairo.h>

#include <string>

namespace card_pictures {

// Rank letters in a bold sans face through cairo's own font selection.
class RankText {
public:
    static constexpr const char* kFamily = "DejaVu Sans";

    // Fills `text` centred on `centreX` with its baseline at `baseline`. Text
    // wider than `maxWidth` is narrowed so that "10" fits the same column as "8".
    static void draw(cairo_t* cr, const std::string& text, double centreX, double baseline, double size,
                     double maxWidth);
};

}  // namespace card_pictures
