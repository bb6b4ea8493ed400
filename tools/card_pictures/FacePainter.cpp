/*
 * Builds one card face in layers, each drawn over the ones before it: the blank card, the corner
 * indices, then a middle chosen by rank. Positions and sizes are constants in card units, and
 * number cards scale the fractions from PipLayout into a fixed field. The steps share one cairo
 * context, so a colour or line width set by one may still be in force in the next.
 */
#include "FacePainter.h"

#include <cmath>
#include <numbers>

#include "CardBlank.h"
#include "CourtPainter.h"
#include "PipLayout.h"
#include "RankText.h"
#include "SuitShape.h"

namespace card_pictures {

namespace {

// Corner index: the rank above a small suit symbol.
constexpr double kIndexX = 21.0;
constexpr double kIndexBaseline = 40.0;
constexpr double kIndexSize = 36.0;
constexpr double kIndexWidth = 31.0;
constexpr double kIndexSuitY = 57.0;
constexpr double kIndexSuitHeight = 22.0;

// The pip field of number cards, as centres of the outer pips.
constexpr double kPipLeft = 72.0;
constexpr double kPipRight = 168.0;
constexpr double kPipTop = 66.0;
constexpr double kPipBottom = 270.0;
constexpr double kPipHeight = 44.0;

constexpr double kCentreX = CardBlank::kWidth / 2.0;
constexpr double kCentreY = CardBlank::kHeight / 2.0;

}  // namespace

void FacePainter::paint(cairo_t* cr, const CardFace& face) {
    CardBlank::paint(cr);
    paintIndex(cr, face);
    if (face.rank == 1) {
        paintAce(cr, face);
    } else if (face.isCourt()) {
        CourtPainter::paint(cr, face);
    } else {
        // Any rank that is neither 1 nor a court lands here; one that PipLayout does not know gets
        // no pips.
        paintPips(cr, face);
    }
}

void FacePainter::paintIndex(cairo_t* cr, const CardFace& face) {
    const Colour colour = SuitShape::colourOf(face.suit);
    auto draw = [&] {
        // RankText::draw takes no colour and fills with the current source, so the colour has to
        // be set first.
        setColour(cr, colour);
        RankText::draw(cr, face.indexText(), kIndexX, kIndexBaseline, kIndexSize, kIndexWidth);
        SuitShape::fill(cr, face.suit, kIndexX, kIndexSuitY, kIndexSuitHeight, colour);
    };
    draw();
    CardBlank::turned(cr, draw);
}

void FacePainter::paintPips(cairo_t* cr, const CardFace& face) {
    const Colour colour = SuitShape::colourOf(face.suit);
    // The diamond is narrow; a little more height keeps its weight even with the others.
    const double height = face.suit == Suit::Diamonds ? kPipHeight * 1.08 : kPipHeight;
    for (const PipPlace& place : PipLayout::forRank(face.rank)) {
        // Fractions become card units: the pip at column 0.5, row 0.25 lands at x = 72 + 0.5 * 96
        // = 120 and y = 66 + 0.25 * 204 = 117.
        const double x = kPipLeft + place.column * (kPipRight - kPipLeft);
        const double y = kPipTop + place.row * (kPipBottom - kPipTop);
        // Only rows past the middle are turned; row 0.5 itself stays upright.
        SuitShape::fill(cr, face.suit, x, y, height, colour, place.row > 0.5);
    }
}

void FacePainter::paintAce(cairo_t* cr, const CardFace& face) {
    if (face.suit == Suit::Spades) {
        paintSpadeAce(cr);
        return;
    }
    const double height = face.suit == Suit::Diamonds ? 116.0 : 106.0;
    SuitShape::fill(cr, face.suit, kCentreX, kCentreY, height, SuitShape::colourOf(face.suit));
}

void FacePainter::paintSpadeAce(cairo_t* cr) {
    constexpr double height = 138.0;
    const Colour ink = palette::kBlack;

    // A ring of dots and a fine circle behind the spade.
    constexpr double ringRadius = 86.0;
    setColour(cr, ink);
    cairo_set_line_width(cr, 1.2);
    cairo_new_path(cr);
    cairo_arc(cr, kCentreX, kCentreY, ringRadius, 0.0, 2.0 * std::numbers::pi);
    cairo_stroke(cr);
    constexpr int dots = 36;
    for (int i = 0; i < dots; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / dots;
        const double r = ringRadius + 6.0;
        cairo_new_path(cr);
        // The 36 dots sit 10 degrees apart on a radius of 92; every third one, from angle 0 on, is
        // larger, which gives 12 large dots.
        cairo_arc(cr, kCentreX + r * std::cos(angle), kCentreY + r * std::sin(angle), i % 3 == 0 ? 2.2 : 1.3,
                  0.0, 2.0 * std::numbers::pi);
        cairo_fill(cr);
    }

    SuitShape::fill(cr, Suit::Spades, kCentreX, kCentreY, height, ink);

    // An inlay line inside the spade and a small spade set into it.
    cairo_new_path(cr);
    // addPath undoes its scaling before it returns, so the 1.6 line width below counts in card
    // units, not in spade heights.
    SuitShape::addPath(cr, Suit::Spades, kCentreX, kCentreY - 3.0, height * 0.84);
    setColour(cr, palette::kPaper);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    SuitShape::fill(cr, Suit::Spades, kCentreX, kCentreY - 6.0, height * 0.3, palette::kPaper);
    // The dark spade, 30.36 high, goes over the paper one of 41.4, so paper shows around it.
    SuitShape::fill(cr, Suit::Spades, kCentreX, kCentreY - 6.0, height * 0.22, ink);
}

}  // namespace card_pictures
