/*
 * Draws text as a filled path in the context's current colour, squeezed sideways only when it is
 * too wide.
 */
#include "RankText.h"

namespace card_pictures {

void RankText::draw(cairo_t* cr, const std::string& text, double centreX, double baseline, double size,
                    double maxWidth) {
    cairo_save(cr);
    cairo_select_font_face(cr, kFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text.c_str(), &ink);
    const double squeeze = ink.width > maxWidth ? maxWidth / ink.width : 1.0;
    cairo_translate(cr, centreX, baseline);
    cairo_scale(cr, squeeze, 1.0);
    // Taking off x_bearing centres the ink itself: with a bearing of 2 and a width of 20, the text
    // starts at -12.
    cairo_move_to(cr, -ink.x_bearing - ink.width / 2.0, 0.0);
    cairo_text_path(cr, text.c_str());
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace card_pictures
