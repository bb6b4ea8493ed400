/*
 * Paints the panel of a jack, queen or king: a cream ground, one half figure, the same half turned
 * about the card centre, then the frames. The half is built from back to front as hair, robe,
 * head, headwear, held item, medallion and corner suit, each covering the edges of what lies
 * beneath. The rank picks the variant, with 11 the jack, 12 the queen and the switches' default
 * the king. Positions are mostly fixed card pixels that fit one another, so moving one piece
 * usually means moving its neighbours.
 */
#include "CourtPainter.h"

#include <cmath>
#include <numbers>

#include "CardBlank.h"
#include "Palette.h"
#include "SuitShape.h"

namespace card_pictures {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The panel, in card pixels; the figure is drawn in its top half and turned.
constexpr double kLeft = 42.0;
constexpr double kRight = 198.0;
constexpr double kTop = 22.0;
// 168 on the 336 pixel card, so the upper half of the panel runs from 22 to 168.
constexpr double kMiddle = CardBlank::kHeight / 2.0;
constexpr double kCentreX = CardBlank::kWidth / 2.0;

// The face follows this value, but the beard's outline, the hair and the headwear use plain
// numbers that fit 80; changing it alone would pull them apart.
constexpr double kHeadY = 80.0;
constexpr double kHeadRadius = 17.0;
constexpr double kOutline = 1.2;

constexpr Colour kBrownHair = rgb(0x6b3f1d);
constexpr Colour kFairHair = rgb(0xc98d2a);
constexpr Colour kBeard = rgb(0xe9e4da);
constexpr Colour kLips = rgb(0xc23b3b);

void circle(cairo_t* cr, double x, double y, double r) {
    // Starts a separate sub-path but does not clear the current path, so callers begin with
    // cairo_new_path when they want the circle alone.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0.0, kTwoPi);
}

// Fills the current path and strokes it in ink.
void fillOutlined(cairo_t* cr, Colour fill) {
    // Afterwards the path is gone, the colour is ink and the line width is kOutline; later steps
    // have to set their own.
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, palette::kInk);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
}

void robeOutline(cairo_t* cr) {
    cairo_new_path(cr);
    // The robe goes two pixels past the middle, so its bottom outline falls outside the half's
    // clip and no extra line shows at the join.
    cairo_move_to(cr, 60, kMiddle + 2);
    cairo_line_to(cr, 60, 134);
    cairo_curve_to(cr, 60, 116, 80, 106, 104, 103);
    cairo_line_to(cr, 136, 103);
    cairo_curve_to(cr, 160, 106, 180, 116, 180, 134);
    cairo_line_to(cr, 180, kMiddle + 2);
    cairo_close_path(cr);
}

// Fills from y 90 down to two pixels past the middle, and counts on the robe clip to give the band
// its shape. It adds to the current path, which therefore has to be empty on entry.
void band(cairo_t* cr, double x0, double x1, Colour colour) {
    cairo_rectangle(cr, x0, 90, x1 - x0, kMiddle - 88);
    setColour(cr, colour);
    cairo_fill(cr);
}

}  // namespace

void CourtPainter::paint(cairo_t* cr, const CardFace& face) {
    const Colour suitColour = SuitShape::colourOf(face.suit);

    CardBlank::roundedRect(cr, kLeft, kTop, kRight - kLeft, CardBlank::kHeight - 2 * kTop, 6);
    setColour(cr, palette::kCream);
    cairo_fill(cr);

    paintHalf(cr, face);
    // The turn maps (x, y) to (240 - x, 336 - y). The panel's sides at 42 and 198 swap places, so
    // the second half lands exactly below the first.
    CardBlank::turned(cr, [&] { paintHalf(cr, face); });

    // The frame goes on last so that it covers the edges of the figures.
    setColour(cr, suitColour);
    cairo_set_line_width(cr, 1.6);
    // This line hides the seam where the two halves meet.
    cairo_move_to(cr, kLeft, kMiddle);
    cairo_line_to(cr, kRight, kMiddle);
    cairo_stroke(cr);
    CardBlank::roundedRect(cr, kLeft, kTop, kRight - kLeft, CardBlank::kHeight - 2 * kTop, 6);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    CardBlank::roundedRect(cr, kLeft + 4, kTop + 4, kRight - kLeft - 8, CardBlank::kHeight - 2 * kTop - 8, 4);
    setColour(cr, palette::kGold);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void CourtPainter::paintHalf(cairo_t* cr, const CardFace& face) {
    cairo_save(cr);
    // Holds the figure to its own half; without the clip the robe would run over the middle into
    // the other one. The restore at the end lifts it again.
    cairo_rectangle(cr, kLeft, kTop, kRight - kLeft, kMiddle - kTop);
    cairo_clip(cr);

    // Drawn before the robe, so the straight lower edge of the hair at y 112 disappears under the
    // shoulders.
    if (face.rank == 12) {
        // Long hair falls behind the shoulders.
        cairo_new_path(cr);
        cairo_move_to(cr, 101, 80);
        cairo_curve_to(cr, 96, 58, 108, 60, 120, 59);
        cairo_curve_to(cr, 132, 60, 144, 58, 139, 80);
        cairo_curve_to(cr, 142, 96, 146, 104, 152, 112);
        cairo_line_to(cr, 88, 112);
        cairo_curve_to(cr, 94, 104, 98, 96, 101, 80);
        cairo_close_path(cr);
        fillOutlined(cr, kFairHair);
    }
    // The head comes after the robe so that neck and collar lie on the shoulders, and the headwear
    // after the head so that it covers the crown of it.
    paintRobe(cr, face.rank);
    paintHead(cr, face.rank);
    switch (face.rank) {
        case 11:
            paintJackHeadwear(cr);
            break;
        case 12:
            paintQueenHeadwear(cr);
            break;
        default:
            paintKingHeadwear(cr);
            break;
    }
    paintHeldItem(cr, face.rank);
    paintMedallion(cr, face.suit);
    SuitShape::fill(cr, face.suit, kLeft + 15, kTop + 18, 16, SuitShape::colourOf(face.suit));
    cairo_restore(cr);
}

void CourtPainter::paintRobe(cairo_t* cr, int rank) {
    cairo_save(cr);
    robeOutline(cr);
    cairo_clip(cr);
    switch (rank) {
        case 11:
            // Jack: slanted stripes of red on gold.
            band(cr, 40, 200, palette::kGold);
            setColour(cr, palette::kCourtRed);
            // Stripes 7 wide every 14 pixels leave equal widths of gold between them. Each leans
            // 70 pixels to the right on its way up, so the loop starts well left of the robe to
            // fill its upper left part.
            for (int i = -8; i < 12; ++i) {
                const double x = 40 + i * 14.0;
                cairo_new_path(cr);
                cairo_move_to(cr, x, kMiddle + 4);
                cairo_line_to(cr, x + 7, kMiddle + 4);
                cairo_line_to(cr, x + 7 + 70, 96);
                cairo_line_to(cr, x + 70, 96);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            band(cr, 112, 128, palette::kBlack);
            band(cr, 114, 126, palette::kGold);
            break;
        case 12:
            // Queen: blue gown with fine gold stripes and a red bodice.
            band(cr, 40, 200, palette::kBlue);
            // Stripes start at 66, 78 and so on up to 174; those in the middle are covered by the
            // bodice that follows.
            for (double x = 66; x < 180; x += 12)
                band(cr, x, x + 2, palette::kGold);
            band(cr, 100, 140, palette::kGold);
            // Lies inside the gold band before it and leaves 3 pixels of gold on either side. The
            // king's tunic is edged in the same way.
            band(cr, 103, 137, palette::kCourtRed);
            setColour(cr, palette::kGold);
            for (double y = 116; y < kMiddle; y += 12) {
                for (double x = 110; x < 135; x += 10) {
                    cairo_new_path(cr);
                    // The columns at 110, 120 and 130 give 11, 12 and 13, so the outer two sit 6
                    // pixels lower than the middle one and the dots are staggered.
                    circle(cr, x, y + (static_cast<int>(x) / 10 % 2) * 6, 1.8);
                    cairo_fill(cr);
                }
            }
            break;
        default:
            // King: red mantle, blue tunic edged in gold.
            band(cr, 40, 200, palette::kCourtRed);
            band(cr, 102, 138, palette::kGold);
            band(cr, 105, 135, palette::kBlue);
            band(cr, 118, 122, palette::kGold);
            // These two bands lie flush with the robe's straight sides at 60 and 180 and form the
            // mantle's borders.
            band(cr, 60, 70, palette::kGold);
            band(cr, 170, 180, palette::kGold);
            break;
    }
    // The clip must go before the outline is drawn, or the outer half of the line would be cut
    // off. Clipping also used up the path, so it is built again.
    cairo_restore(cr);
    robeOutline(cr);
    setColour(cr, palette::kInk);
    cairo_set_line_width(cr, kOutline);
    cairo_stroke(cr);
}

void CourtPainter::paintHead(cairo_t* cr, int rank) {
    // Neck and collar.
    cairo_new_path(cr);
    // The neck runs from 92 to 106; the head, drawn later, reaches down to 97 and covers its top
    // edge.
    cairo_rectangle(cr, 112, 92, 16, 14);
    fillOutlined(cr, palette::kSkin);
    switch (rank) {
        case 11:
            cairo_new_path(cr);
            cairo_move_to(cr, 98, 103);
            cairo_line_to(cr, 142, 103);
            cairo_line_to(cr, 120, 122);
            cairo_close_path(cr);
            fillOutlined(cr, palette::kWhite);
            break;
        case 12:
            // A ruff of small scallops.
            for (int i = 0; i < 7; ++i) {
                // Seven steps from 27 to 153 degrees. With y growing downwards these angles lie
                // below the centre, so the scallops hang in an arc under the chin, the middle one
                // at (120, 108).
                const double angle = std::numbers::pi * (0.15 + 0.7 * i / 6.0);
                cairo_new_path(cr);
                circle(cr, kCentreX + 22 * std::cos(angle), 98 + 10 * std::sin(angle), 6);
                fillOutlined(cr, palette::kWhite);
            }
            break;
        default:
            // Ermine collar: white fur with black tails.
            cairo_new_path(cr);
            cairo_move_to(cr, 90, 104);
            cairo_curve_to(cr, 100, 122, 140, 122, 150, 104);
            cairo_curve_to(cr, 140, 99, 100, 99, 90, 104);
            cairo_close_path(cr);
            fillOutlined(cr, palette::kWhite);
            setColour(cr, palette::kInk);
            // Gives six tails, at 98 to 143 in steps of 9.
            for (double x = 98; x < 145; x += 9) {
                cairo_new_path(cr);
                cairo_move_to(cr, x, 106);
                cairo_line_to(cr, x + 1.5, 111);
                cairo_line_to(cr, x - 1.5, 111);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            break;
    }

    cairo_new_path(cr);
    // Comes after the collar so that the chin overlaps it.
    circle(cr, kCentreX, kHeadY, kHeadRadius);
    fillOutlined(cr, palette::kSkin);

    // Eyes, nose and mouth.
    setColour(cr, palette::kInk);
    for (double x : {kCentreX - 6.5, kCentreX + 6.5}) {
        cairo_save(cr);
        cairo_translate(cr, x, kHeadY - 2);
        // Stretches the circle into an upright oval of 1.6 by 2.24. The restore after it keeps the
        // second eye's shift from adding to the first.
        cairo_scale(cr, 1.0, 1.4);
        cairo_new_path(cr);
        circle(cr, 0, 0, 1.6);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, kCentreX, kHeadY);
    cairo_line_to(cr, kCentreX - 1.5, kHeadY + 5);
    cairo_line_to(cr, kCentreX + 0.5, kHeadY + 5.5);
    cairo_stroke(cr);

    if (rank == 13) {
        // Full beard with a moustache.
        cairo_new_path(cr);
        // Starts at the two sides of the head, 17 pixels either side of the centre, and covers the
        // lower face; the king gets a moustache in place of a mouth.
        cairo_move_to(cr, 103, 80);
        cairo_curve_to(cr, 102, 104, 112, 114, 120, 116);
        cairo_curve_to(cr, 128, 114, 138, 104, 137, 80);
        cairo_curve_to(cr, 132, 90, 108, 90, 103, 80);
        cairo_close_path(cr);
        fillOutlined(cr, kBeard);
        cairo_new_path(cr);
        // Has the same fill as the beard, so it is the ink outline that sets it apart; it has to
        // be drawn after the beard.
        cairo_move_to(cr, kCentreX, kHeadY + 7);
        cairo_curve_to(cr, 115, kHeadY + 5, 110, kHeadY + 7, 108, kHeadY + 11);
        cairo_curve_to(cr, 112, kHeadY + 9, 116, kHeadY + 10, kCentreX, kHeadY + 9);
        cairo_curve_to(cr, 124, kHeadY + 10, 128, kHeadY + 9, 132, kHeadY + 11);
        cairo_curve_to(cr, 130, kHeadY + 7, 125, kHeadY + 5, kCentreX, kHeadY + 7);
        cairo_close_path(cr);
        fillOutlined(cr, kBeard);
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, kCentreX - 4, kHeadY + 9);
        cairo_curve_to(cr, kCentreX - 2, kHeadY + 11, kCentreX + 2, kHeadY + 11, kCentreX + 4, kHeadY + 9);
        setColour(cr, rank == 12 ? kLips : palette::kInk);
        cairo_set_line_width(cr, rank == 12 ? 2.0 : 1.2);
        cairo_stroke(cr);
    }
}

void CourtPainter::paintKingHeadwear(cairo_t* cr) {
    cairo_new_path(cr);
    // The foot at y 66 lies a little below the top of the head at 63, so no gap opens between head
    // and crown.
    cairo_move_to(cr, 100, 66);
    cairo_line_to(cr, 97, 36);
    cairo_line_to(cr, 108, 50);
    cairo_line_to(cr, 114, 32);
    cairo_line_to(cr, 120, 48);
    cairo_line_to(cr, 126, 32);
    cairo_line_to(cr, 132, 50);
    cairo_line_to(cr, 143, 36);
    cairo_line_to(cr, 140, 66);
    cairo_close_path(cr);
    fillOutlined(cr, palette::kGold);
    cairo_new_path(cr);
    cairo_rectangle(cr, 99, 58, 42, 8);
    fillOutlined(cr, palette::kDarkGold);
    const Colour jewels[] = {palette::kCourtRed, palette::kBlue, palette::kCourtRed};
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // Centres at 108, 120 and 132, half-way down the 8 pixel band that starts at y 58.
        circle(cr, 108 + 12.0 * i, 62, 2.4);
        fillOutlined(cr, jewels[i]);
    }
    for (double x : {97.0, 114.0, 126.0, 143.0}) {
        cairo_new_path(cr);
        // The heights repeat the crown's tips, 36 for the outer two and 32 for the inner two.
        // Comparing doubles is exact here because x takes the very same literals.
        circle(cr, x, x == 97.0 || x == 143.0 ? 36 : 32, 2.6);
        fillOutlined(cr, palette::kGold);
    }
}

void CourtPainter::paintQueenHeadwear(cairo_t* cr) {
    // Tiara of three rounded peaks with a jewel.
    cairo_new_path(cr);
    cairo_move_to(cr, 103, 66);
    cairo_curve_to(cr, 102, 56, 108, 54, 110, 58);
    cairo_curve_to(cr, 112, 46, 128, 46, 130, 58);
    cairo_curve_to(cr, 132, 54, 138, 56, 137, 66);
    // The lower edge bows up to y 63 in the middle, which is the top of the head, so the tiara
    // sits on it.
    cairo_curve_to(cr, 126, 62, 114, 62, 103, 66);
    cairo_close_path(cr);
    fillOutlined(cr, palette::kGold);
    cairo_new_path(cr);
    circle(cr, kCentreX, 55, 3.0);
    fillOutlined(cr, palette::kCourtRed);
    for (double x : {108.0, 132.0}) {
        cairo_new_path(cr);
        circle(cr, x, 61, 1.8);
        fillOutlined(cr, palette::kBlue);
    }
}

void CourtPainter::paintJackHeadwear(cairo_t* cr) {
    // Curls on both sides, a soft cap with a band and a feather.
    for (double x : {103.0, 137.0}) {
        for (double y : {74.0, 82.0, 90.0}) {
            cairo_new_path(cr);
            circle(cr, x, y, 4.2);
            fillOutlined(cr, kBrownHair);
        }
    }
    cairo_new_path(cr);
    // The feather precedes the cap, which then hides its root.
    cairo_move_to(cr, 136, 56);
    cairo_curve_to(cr, 146, 40, 160, 32, 172, 30);
    cairo_curve_to(cr, 164, 40, 152, 52, 140, 60);
    cairo_close_path(cr);
    fillOutlined(cr, palette::kWhite);
    cairo_new_path(cr);
    cairo_move_to(cr, 100, 68);
    cairo_curve_to(cr, 96, 50, 110, 42, 126, 43);
    cairo_curve_to(cr, 142, 44, 148, 56, 142, 68);
    cairo_close_path(cr);
    fillOutlined(cr, palette::kCourtRed);
    cairo_new_path(cr);
    // Laid over the cap's lower edge, following the same curve a few pixels deep.
    cairo_move_to(cr, 99, 62);
    cairo_curve_to(cr, 112, 58, 130, 58, 143, 62);
    cairo_line_to(cr, 142, 69);
    cairo_curve_to(cr, 130, 65, 112, 65, 100, 69);
    cairo_close_path(cr);
    fillOutlined(cr, palette::kGold);
}

// Jack and king hold their item at x 78 and the queen hers at 162, both 42 from the centre. In
// each case the hand is a disc at y 118, drawn over the shaft or stem where there is one, so that
// it seems to grip it.
void CourtPainter::paintHeldItem(cairo_t* cr, int rank) {
    constexpr Colour steel = rgb(0xd5dbe3);
    constexpr Colour wood = rgb(0x8a5a2b);
    constexpr Colour leaf = rgb(0x3f8f3a);
    switch (rank) {
        case 11: {
            // A spear with a red pennant.
            constexpr double x = 78.0;
            cairo_new_path(cr);
            cairo_rectangle(cr, x - 2, 46, 4, 84);
            fillOutlined(cr, wood);
            cairo_new_path(cr);
            // The head ends at y 48 and so covers the top of the shaft, which begins at 46.
            cairo_move_to(cr, x, 30);
            cairo_curve_to(cr, x + 5, 36, x + 6, 42, x + 4, 48);
            cairo_line_to(cr, x - 4, 48);
            cairo_curve_to(cr, x - 6, 42, x - 5, 36, x, 30);
            cairo_close_path(cr);
            fillOutlined(cr, steel);
            cairo_new_path(cr);
            cairo_move_to(cr, x + 2, 52);
            // The edge returns to x + 12 between two points at x + 20, which cuts the notch in the
            // pennant.
            cairo_line_to(cr, x + 20, 57);
            cairo_line_to(cr, x + 12, 61);
            cairo_line_to(cr, x + 20, 66);
            cairo_line_to(cr, x + 2, 68);
            cairo_close_path(cr);
            fillOutlined(cr, palette::kCourtRed);
            cairo_new_path(cr);
            circle(cr, x, 118, 5.5);
            fillOutlined(cr, palette::kSkin);
            break;
        }
        case 12: {
            // A rose on a leafy stem.
            constexpr double x = 162.0;
            cairo_new_path(cr);
            // The stem goes first, so the flower hides its upper end and the hand lies over its
            // lower part.
            cairo_move_to(cr, x, 124);
            cairo_curve_to(cr, x - 3, 100, x + 3, 80, x, 58);
            setColour(cr, leaf);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            for (double side : {-1.0, 1.0}) {
                cairo_new_path(cr);
                // The sign mirrors the leaf and also shifts it by 6 pixels, so the left leaf joins
                // the stem at y 84 and the right one at 96.
                cairo_move_to(cr, x, 90 + side * 6);
                cairo_curve_to(cr, x + side * 6, 80 + side * 6, x + side * 14, 82 + side * 6, x + side * 16,
                               84 + side * 6);
                cairo_curve_to(cr, x + side * 12, 92 + side * 6, x + side * 6, 94 + side * 6, x,
                               90 + side * 6);
                cairo_close_path(cr);
                fillOutlined(cr, leaf);
            }
            for (int i = 0; i < 5; ++i) {
                // Petals stand 72 degrees apart with the first at the top. Radius and distance are
                // both 5, so they all meet at the centre, where the gold disc covers the join.
                const double angle = kTwoPi * i / 5 - std::numbers::pi / 2;
                cairo_new_path(cr);
                circle(cr, x + 5 * std::cos(angle), 52 + 5 * std::sin(angle), 5);
                fillOutlined(cr, palette::kCourtRed);
            }
            cairo_new_path(cr);
            circle(cr, x, 52, 3.2);
            fillOutlined(cr, palette::kGold);
            cairo_new_path(cr);
            circle(cr, x, 118, 5.5);
            fillOutlined(cr, palette::kSkin);
            break;
        }
        default: {
            // An upright sword.
            constexpr double x = 78.0;
            cairo_new_path(cr);
            cairo_move_to(cr, x, 30);
            cairo_line_to(cr, x + 3.5, 38);
            cairo_line_to(cr, x + 3.5, 104);
            cairo_line_to(cr, x - 3.5, 104);
            cairo_line_to(cr, x - 3.5, 38);
            cairo_close_path(cr);
            fillOutlined(cr, steel);
            cairo_new_path(cr);
            // The guard starts where the blade ends, at y 104, and reaches 12 pixels to either
            // side.
            cairo_rectangle(cr, x - 12, 104, 24, 5);
            fillOutlined(cr, palette::kGold);
            cairo_new_path(cr);
            circle(cr, x, 118, 5.5);
            fillOutlined(cr, palette::kSkin);
            cairo_new_path(cr);
            circle(cr, x, 128, 3.5);
            fillOutlined(cr, palette::kGold);
            break;
        }
    }
}

void CourtPainter::paintMedallion(cairo_t* cr, Suit suit) {
    // Radius 16 plus half of the 3 pixel ring ends at 159.5, above the middle at 168, so the
    // medallions of the two halves stay apart.
    constexpr double y = 142.0;
    cairo_new_path(cr);
    circle(cr, kCentreX, y, 16.0);
    setColour(cr, palette::kWhite);
    cairo_fill_preserve(cr);
    setColour(cr, palette::kGold);
    cairo_set_line_width(cr, 3.0);
    // The circle is kept for a third use: the thin ink line runs along the middle of the gold
    // ring, so it has to come after it.
    cairo_stroke_preserve(cr);
    setColour(cr, palette::kInk);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    SuitShape::fill(cr, suit, kCentreX, y, 20.0, SuitShape::colourOf(suit));
}

}  // namespace card_pictures
