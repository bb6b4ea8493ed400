/*
 * Turns 24-bit hex colours into the 0 to 1 channels cairo takes and sets them as the source of a
 * context; the named colours are computed at compile time.
 */
#pragma once

#include <cairo.h>

namespace card_pictures {

struct Colour {
    double r;
    double g;
    double b;
};

// Each byte is divided by 255: 0xd01f2f gives r = 208 / 255, about 0.816. Bits above the low 24
// are masked off.
constexpr Colour rgb(int hex) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0};
}

inline void setColour(cairo_t* cr, Colour c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

namespace palette {
constexpr Colour kPaper = rgb(0xffffff);
constexpr Colour kEdge = rgb(0x8c8c8c);
constexpr Colour kRed = rgb(0xd01f2f);
constexpr Colour kBlack = rgb(0x1b1b1f);
constexpr Colour kGold = rgb(0xe3b23c);
constexpr Colour kDarkGold = rgb(0xa87b14);
constexpr Colour kBlue = rgb(0x2350a0);
constexpr Colour kCourtRed = rgb(0xc8202e);
constexpr Colour kCream = rgb(0xfcf7ea);
constexpr Colour kSkin = rgb(0xf7d9b5);
constexpr Colour kInk = rgb(0x222222);
constexpr Colour kWhite = rgb(0xffffff);
constexpr Colour kNavy = rgb(0x15203f);
constexpr Colour kNavyLine = rgb(0x5f7fbf);
constexpr Colour kCrimson = rgb(0x9c1626);
constexpr Colour kCrimsonLine = rgb(0xe98a95);
}  // namespace palette

}  // namespace card_pictures
