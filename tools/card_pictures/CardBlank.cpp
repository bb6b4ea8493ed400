/*
 * Clears the surface and draws the rounded, edged card on it, and supplies the rounded path that
 * other painters fill, stroke or clip.
 */
#include "CardBlank.h"

#include <numbers>

#include "Palette.h"

namespace card_pictures {

void CardBlank::roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    constexpr double quarter = std::numbers::pi / 2.0;
    cairo_new_path(cr);
    // The four arcs run clockwise from the top right, and cairo adds the straight sides between
    // them.
    cairo_arc(cr, x + w - radius, y + radius, radius, -quarter, 0.0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0.0, quarter);
    cairo_arc(cr, x + radius, y + h - radius, radius, quarter, 2.0 * quarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2.0 * quarter, 3.0 * quarter);
    cairo_close_path(cr);
}

void CardBlank::paint(cairo_t* cr) {
    cairo_save(cr);
    // Clearing first leaves the corners transparent whatever was on the surface; the restore
    // brings the normal operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);

    // The edge line sits half a pixel inside so it stays whole after antialiasing.
    constexpr double line = 1.5;
    roundedRect(cr, line / 2, line / 2, kWidth - line, kHeight - line, kCornerRadius);
    setColour(cr, palette::kPaper);
    cairo_fill_preserve(cr);
    setColour(cr, palette::kEdge);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

}  // namespace card_pictures
