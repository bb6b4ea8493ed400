#pragma once

#include <cairo.h>

namespace card_pictures {

// The two card backs: the black side's deck is navy with a gold-dotted diamond
// lattice, the red side's is crimson with interlaced rings, so the two decks
// cannot be mistaken at a glance.
class BackPainter {
public:
    enum class Design { Navy, Crimson };

    static void paint(cairo_t* cr, Design design);

private:
    static void navyPattern(cairo_t* cr);
    static void crimsonPattern(cairo_t* cr);
    static void navyMedallion(cairo_t* cr);
    static void crimsonMedallion(cairo_t* cr);
};

}  // namespace card_pictures
