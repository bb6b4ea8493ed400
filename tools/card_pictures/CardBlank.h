#pragma once

#include <cairo.h>

namespace card_pictures {

// The white card every picture starts from: rounded corners, a thin grey edge
// and full transparency outside the corners.
class CardBlank {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 336;
    static constexpr double kCornerRadius = 15.0;

    static void paint(cairo_t* cr);

    // A rounded rectangle as a new path.
    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

    // Runs `draw` a second time turned half a turn about the card centre, for the
    // mirrored halves of indices, pips and court panels.
    template <typename Draw>
    static void turned(cairo_t* cr, Draw&& draw) {
        cairo_save(cr);
        cairo_translate(cr, kWidth, kHeight);
        cairo_scale(cr, -1.0, -1.0);
        draw();
        cairo_restore(cr);
    }
};

}  // namespace card_pictures
