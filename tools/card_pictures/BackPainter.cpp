/*
 * Paints a card back in layers, from the bottom up: the blank card, a coloured field, a pattern
 * clipped to the inner field, a double frame and a medallion in the centre. The order matters
 * because each layer covers part of the one before. The design picks the colours, the pattern and
 * the medallion, while the field and the frame have the same shape for both. Everything is placed
 * from the card centre or by equal margins, so a change to the card size carries through.
 */
#include "BackPainter.h"

#include <cmath>
#include <numbers>

#include "CardBlank.h"
#include "Palette.h"
#include "SuitShape.h"

namespace card_pictures {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kMargin = 9.0;
// With a 240 by 336 card the field is 222 by 318.
constexpr double kFieldWidth = CardBlank::kWidth - 2 * kMargin;
constexpr double kFieldHeight = CardBlank::kHeight - 2 * kMargin;
constexpr double kCentreX = CardBlank::kWidth / 2.0;
constexpr double kCentreY = CardBlank::kHeight / 2.0;

// Leaves a path and paints nothing; the caller fills, strokes or clips it. The inset counts on all
// four sides, so width and height shrink by twice its value.
void field(cairo_t* cr, double inset, double radius) {
    CardBlank::roundedRect(cr, kMargin + inset, kMargin + inset, kFieldWidth - 2 * inset,
                           kFieldHeight - 2 * inset, radius);
}

// A star of `points` points as a new path.
void star(cairo_t* cr, double x, double y, double outer, double inner, int points) {
    cairo_new_path(cr);
    // Tips and notches alternate, giving 2 * points corners set pi / points apart.
    for (int i = 0; i < 2 * points; ++i) {
        // The quarter turn taken off puts the first tip straight up, since y grows downwards.
        const double angle = std::numbers::pi * i / points - std::numbers::pi / 2;
        const double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, x + r * std::cos(angle), y + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

}  // namespace

void BackPainter::paint(cairo_t* cr, Design design) {
    CardBlank::paint(cr);
    const bool navy = design == Design::Navy;
    const Colour base = navy ? palette::kNavy : palette::kCrimson;
    const Colour trim = navy ? palette::kGold : palette::kWhite;

    field(cr, 0, 9);
    setColour(cr, base);
    cairo_fill(cr);

    // The clip has to end with the pattern: the frame lines lie outside the 9 pixel inset and
    // would vanish if it were still in force.
    cairo_save(cr);
    field(cr, 9, 5);
    cairo_clip(cr);
    if (navy) {
        navyPattern(cr);
    } else {
        crimsonPattern(cr);
    }
    cairo_restore(cr);

    // A double frame between the plain margin and the pattern.
    setColour(cr, trim);
    field(cr, 4, 6);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // A 0.9 line at inset 8.5 covers 8.05 to 8.95 and so ends just short of the pattern, which
    // starts at 9.
    field(cr, 8.5, 4.5);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);

    if (navy) {
        navyMedallion(cr);
    } else {
        crimsonMedallion(cr);
    }
}

void BackPainter::navyPattern(cairo_t* cr) {
    // Diamond lattice centred on the card so both ends look alike.
    constexpr double w = 20.0;
    constexpr double h = 28.0;
    setColour(cr, palette::kNavyLine);
    cairo_set_line_width(cr, 1.1);
    // Each k adds one line of either slope. They run far beyond the field, and the caller's clip
    // trims them.
    for (int k = -20; k <= 20; ++k) {
        const double offset = k * w;
        cairo_move_to(cr, kCentreX + offset - 10 * w, kCentreY - 10 * h);
        cairo_line_to(cr, kCentreX + offset + 10 * w, kCentreY + 10 * h);
        cairo_move_to(cr, kCentreX + offset + 10 * w, kCentreY - 10 * h);
        cairo_line_to(cr, kCentreX + offset - 10 * w, kCentreY + 10 * h);
    }
    cairo_stroke(cr);

    for (int i = -12; i <= 12; ++i) {
        for (int j = -12; j <= 12; ++j) {
            const double x = kCentreX + i * w / 2;
            const double y = kCentreY + j * h / 2;
            // In half-cell steps an even sum is a crossing of two lines and gets a dot; an odd
            // sum, such as i = 1, j = 0, is the middle of a diamond and gets a star. Comparing
            // with 0 also works for negative sums, where % can give -1.
            if ((i + j) % 2 == 0) {
                setColour(cr, palette::kGold);
                cairo_new_path(cr);
                cairo_arc(cr, x, y, 1.7, 0, kTwoPi);
                cairo_fill(cr);
            } else {
                star(cr, x, y, 3.6, 1.2, 4);
                setColour(cr, palette::kNavyLine, 0.8);
                cairo_fill(cr);
            }
        }
    }
}

void BackPainter::crimsonPattern(cairo_t* cr) {
    // Interlaced rings: each ring passes through the centres of its neighbours.
    constexpr double r = 13.0;
    setColour(cr, palette::kCrimsonLine);
    cairo_set_line_width(cr, 1.0);
    for (int i = -10; i <= 10; ++i) {
        for (int j = -14; j <= 14; ++j) {
            // Without a new sub-path, cairo would join each ring to the end of the previous one
            // with a straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, kCentreX + i * r, kCentreY + j * r, r, 0, kTwoPi);
        }
    }
    cairo_stroke(cr);
    setColour(cr, palette::kWhite, 0.85);
    for (int i = -10; i <= 10; ++i) {
        for (int j = -14; j <= 14; ++j) {
            // Skips every other cell, in a chequered order; negative odd sums give -1, hence the
            // test against 0 and not 1.
            if ((i + j) % 2 != 0) continue;
            cairo_new_path(cr);
            // The half step puts the dot in the middle of four neighbouring ring centres.
            cairo_arc(cr, kCentreX + (i + 0.5) * r, kCentreY + (j + 0.5) * r, 1.3, 0, kTwoPi);
            cairo_fill(cr);
        }
    }
}

void BackPainter::navyMedallion(cairo_t* cr) {
    // A lozenge with a compass star.
    auto lozenge = [&](double halfWidth, double halfHeight) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCentreX, kCentreY - halfHeight);
        cairo_line_to(cr, kCentreX + halfWidth, kCentreY);
        cairo_line_to(cr, kCentreX, kCentreY + halfHeight);
        cairo_line_to(cr, kCentreX - halfWidth, kCentreY);
        cairo_close_path(cr);
    };
    lozenge(50, 70);
    setColour(cr, palette::kNavy);
    // Keeps the path so that the same lozenge can be stroked next.
    cairo_fill_preserve(cr);
    setColour(cr, palette::kGold);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    lozenge(43, 60);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);

    star(cr, kCentreX, kCentreY, 34, 8, 8);
    setColour(cr, palette::kGold);
    cairo_fill(cr);
    // The smaller star lies on the larger one, whose eight tips reach 34 against 20 and stay
    // visible around it.
    star(cr, kCentreX, kCentreY, 20, 6, 4);
    setColour(cr, palette::kNavyLine);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, kCentreX, kCentreY, 4.0, 0, kTwoPi);
    setColour(cr, palette::kGold);
    cairo_fill(cr);
}

void BackPainter::crimsonMedallion(cairo_t* cr) {
    // An oval cartouche holding a rosette of eight petals.
    auto oval = [&](double rx, double ry) {
        cairo_new_path(cr);
        // The scale is undone before anything is stroked. The path keeps its oval shape, but the
        // pen stays round, so the line is equally wide all the way round.
        cairo_save(cr);
        cairo_translate(cr, kCentreX, kCentreY);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, kTwoPi);
        cairo_restore(cr);
    };
    oval(48, 64);
    setColour(cr, palette::kCrimson);
    cairo_fill_preserve(cr);
    setColour(cr, palette::kWhite);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    oval(42, 57);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);

    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_translate(cr, kCentreX, kCentreY);
        cairo_rotate(cr, kTwoPi * i / 8);
        // Transforms act on the points in reverse order: the unit circle becomes a 7 by 16
        // ellipse, moves 17 up, then turns about the centre by i * 45 degrees. A petal therefore
        // spans 1 to 33 from the centre.
        cairo_translate(cr, 0, -17);
        cairo_scale(cr, 7, 16);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, kTwoPi);
        cairo_restore(cr);
        setColour(cr, i % 2 == 0 ? palette::kWhite : palette::kCrimsonLine);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // Covers the inner ends of the petals, which overlap there, and gives the heart a plain
    // ground.
    cairo_arc(cr, kCentreX, kCentreY, 8.0, 0, kTwoPi);
    setColour(cr, palette::kCrimson);
    cairo_fill_preserve(cr);
    setColour(cr, palette::kWhite);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    SuitShape::fill(cr, Suit::Hearts, kCentreX, kCentreY, 9, palette::kWhite);
}

}  // namespace card_pictures
