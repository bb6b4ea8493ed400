#pragma once

#include <cairo.h>

#include "CardFace.h"

namespace card_pictures {

// The framed, double-ended panel of a jack, queen or king: a stylised bust in
// robes of coloured bands, each rank with its own headwear, collar and colours,
// holding a medallion with the suit.
class CourtPainter {
public:
    static void paint(cairo_t* cr, const CardFace& face);

private:
    static void paintHalf(cairo_t* cr, const CardFace& face);
    static void paintRobe(cairo_t* cr, int rank);
    static void paintHead(cairo_t* cr, int rank);
    static void paintKingHeadwear(cairo_t* cr);
    static void paintQueenHeadwear(cairo_t* cr);
    static void paintJackHeadwear(cairo_t* cr);
    static void paintHeldItem(cairo_t* cr, int rank);
    static void paintMedallion(cairo_t* cr, Suit suit);
};

}  // namespace card_pictures
