/*
 * Builds each suit symbol as a closed outline in a unit box and lets the transform in addPath
 * bring it to its place, size and direction. fill makes a full drawing step of that: it clears the
 * path, appends the outline, sets the colour and fills. addPath alone neither clears nor draws, so
 * a caller can stroke the outline instead.
 */
#include "SuitShape.h"

#include <numbers>

namespace card_pictures {

void SuitShape::addPath(cairo_t* cr, Suit suit, double x, double y, double height, bool upsideDown) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // At y = 66 and height 44, the box edge -0.5 maps to 44 and 0.5 to 88.
    cairo_scale(cr, height, height);
    // The rotation acts on the shape before scaling and moving, so it turns about the box centre
    // and the symbol keeps its place.
    if (upsideDown) cairo_rotate(cr, std::numbers::pi);
    switch (suit) {
        case Suit::Spades:
            spade(cr);
            break;
        case Suit::Hearts:
            heart(cr);
            break;
        case Suit::Diamonds:
            diamond(cr);
            break;
        case Suit::Clubs:
            club(cr);
            break;
    }
    // This undoes the transform but not the outline, because cairo keeps the path outside the
    // saved state.
    cairo_restore(cr);
}

void SuitShape::fill(cairo_t* cr, Suit suit, double x, double y, double height, Colour colour,
                     bool upsideDown) {
    cairo_new_path(cr);
    addPath(cr, suit, x, y, height, upsideDown);
    setColour(cr, colour);
    // The club's parts overlap, and the even-odd rule would leave holes there. The rule stays set
    // on the context afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

Colour SuitShape::colourOf(Suit suit) {
    return suit == Suit::Hearts || suit == Suit::Diamonds ? palette::kRed : palette::kBlack;
}

// The shapes below live in the unit box [-0.5, 0.5] x [-0.5, 0.5], y pointing down.

void SuitShape::heart(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0.0, 0.5);
    cairo_curve_to(cr, -0.1, 0.36, -0.5, 0.1, -0.5, -0.18);
    cairo_curve_to(cr, -0.5, -0.38, -0.36, -0.5, -0.245, -0.5);
    cairo_curve_to(cr, -0.11, -0.5, -0.03, -0.41, 0.0, -0.3);
    cairo_curve_to(cr, 0.03, -0.41, 0.11, -0.5, 0.245, -0.5);
    cairo_curve_to(cr, 0.36, -0.5, 0.5, -0.38, 0.5, -0.18);
    cairo_curve_to(cr, 0.5, 0.1, 0.1, 0.36, 0.0, 0.5);
    cairo_close_path(cr);
}

void SuitShape::spade(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0.0, -0.5);
    cairo_curve_to(cr, 0.1, -0.35, 0.5, -0.12, 0.5, 0.12);
    cairo_curve_to(cr, 0.5, 0.3, 0.37, 0.4, 0.245, 0.4);
    cairo_curve_to(cr, 0.14, 0.4, 0.065, 0.35, 0.035, 0.28);
    // The stem flares out into a foot.
    cairo_curve_to(cr, 0.05, 0.4, 0.1, 0.47, 0.21, 0.5);
    cairo_line_to(cr, -0.21, 0.5);
    cairo_curve_to(cr, -0.1, 0.47, -0.05, 0.4, -0.035, 0.28);
    cairo_curve_to(cr, -0.065, 0.35, -0.14, 0.4, -0.245, 0.4);
    cairo_curve_to(cr, -0.37, 0.4, -0.5, 0.3, -0.5, 0.12);
    cairo_curve_to(cr, -0.5, -0.12, -0.1, -0.35, 0.0, -0.5);
    cairo_close_path(cr);
}

void SuitShape::diamond(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0.0, -0.5);
    // The sides reach 0.38 instead of 0.5, so a diamond 100 high is 76 wide.
    cairo_curve_to(cr, 0.12, -0.32, 0.26, -0.16, 0.38, 0.0);
    cairo_curve_to(cr, 0.26, 0.16, 0.12, 0.32, 0.0, 0.5);
    cairo_curve_to(cr, -0.12, 0.32, -0.26, 0.16, -0.38, 0.0);
    cairo_curve_to(cr, -0.26, -0.16, -0.12, -0.32, 0.0, -0.5);
    cairo_close_path(cr);
}

void SuitShape::club(cairo_t* cr) {
    // Three leaves, a filler between them and the stem; all sub-paths run
    // clockwise so that the nonzero rule fills their union.
    constexpr double r = 0.235;
    constexpr double twoPi = 2.0 * std::numbers::pi;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, -0.5 + r, r, 0.0, twoPi);
    cairo_close_path(cr);
    // Without a new sub-path, cairo_arc would draw a line from the current point, which is still
    // on the leaf just closed.
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.5 + r, 0.1, r, 0.0, twoPi);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5 - r, 0.1, r, 0.0, twoPi);
    cairo_close_path(cr);

    // With r = 0.235 the side leaves end at x = -0.03 and 0.03; this triangle covers the gap
    // between them.
    cairo_move_to(cr, 0.0, -0.2);
    cairo_line_to(cr, 0.2, 0.12);
    cairo_line_to(cr, -0.2, 0.12);
    cairo_close_path(cr);

    cairo_move_to(cr, -0.05, 0.05);
    cairo_line_to(cr, 0.05, 0.05);
    cairo_curve_to(cr, 0.05, 0.3, 0.1, 0.45, 0.22, 0.5);
    cairo_line_to(cr, -0.22, 0.5);
    cairo_curve_to(cr, -0.1, 0.45, -0.05, 0.3, -0.05, 0.05);
    cairo_close_path(cr);
}

}  // namespace card_pictures
