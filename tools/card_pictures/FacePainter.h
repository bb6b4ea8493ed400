#pragma once

#include <cairo.h>

#include "CardFace.h"

namespace card_pictures {

// Draws the face of one card onto a blank card: corner indices, then the pips
// of a number card, the big pip of an ace or the panel of a court card.
class FacePainter {
public:
    static void paint(cairo_t* cr, const CardFace& face);

private:
    static void paintIndex(cairo_t* cr, const CardFace& face);
    static void paintPips(cairo_t* cr, const CardFace& face);
    static void paintAce(cairo_t* cr, const CardFace& face);
    static void paintSpadeAce(cairo_t* cr);
};

}  // namespace card_pictures
