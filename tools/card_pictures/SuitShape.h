#pragma once

#include <cairo.h>

#include "CardFace.h"
#include "Palette.h"

namespace card_pictures {

// The four suit symbols as bezier outlines, so that no font has to carry them.
// Every symbol is drawn in a box `height` tall centred on (x, y); the diamond is
// narrower than the others, as on printed cards.
class SuitShape {
public:
    // Appends the outline to the current path (nonzero fill rule).
    static void addPath(cairo_t* cr, Suit suit, double x, double y, double height, bool upsideDown = false);

    static void fill(cairo_t* cr, Suit suit, double x, double y, double height, Colour colour,
                     bool upsideDown = false);

    static Colour colourOf(Suit suit);

private:
    static void heart(cairo_t* cr);
    static void spade(cairo_t* cr);
    static void diamond(cairo_t* cr);
    static void club(cairo_t* cr);
};

}  // namespace card_pictures
